#pragma once
#include <vector>

namespace kiln {
class RenderTexture;
}

// Looks at where a snapshot is clearly opaque, so that sprinkles land on the
// food and not beside it.
class PicHelp {
public:
    // One entry per pixel column of the texture, left to right: in `tops`
    // the height of the column's highest pixel with alpha above 150, in
    // `bottoms` that of its lowest (heights above the lower edge, 1 to H);
    // 0 in both for a column without one. Both lists are emptied first.
    static void caluteImage(kiln::RenderTexture* texture, std::vector<int>& tops, std::vector<int>& bottoms);
};
