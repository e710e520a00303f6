#pragma once
#include "kiln/math/Size.h"

namespace kiln {
class ClippingNode;
class Node;
class Sprite;
}  // namespace kiln

// What the blender jug, the drink cup and the soda glass do alike with their
// drink: where an owner's "soda" child follows the surface, the faint copy a
// change of drink leaves behind, and the drink saved as "water.png".
class DrinkHelp {
public:
    // The percentage kept within 0 to 100. Below 0 the clip's "bubble"
    // child goes too, if there is one; a missing clip is logged, naming
    // `who`.
    static int clampPercent(int percent, kiln::ClippingNode* clip, const char* who);

    // One frame of filling (the frame time is not used): the level moves by
    // `speed` and stays within 0 and `height`, and `percent` becomes the
    // whole part of its share, logged as "====percent===N". A drink picture
    // of no height (one that could not be loaded) has nothing to fill:
    // percent 0, a log line naming `who`, and false.
    static bool stepLevel(float& level, float speed, float height, int& percent, const char* who);

    // The height of the "soda" child over a drink `height` points high whose
    // surface stands `level` points up: low and fixed under 80, level with
    // the top in the last 20 points, following the surface in between.
    static float sodaHeight(float level, float height);

    // A sprite of the drink's current picture, with its anchor, position and
    // both scales, added to `parent` above it and faded to opacity 50 in 2 s;
    // it stays there.
    static void leaveFadedCopy(kiln::Sprite* drink, kiln::Node* parent);

    // Draws every child of the clip except its stencil, in child order, each
    // placed at (width / 2, 0) for the drawing and then put back, into a
    // picture of `size` (cut to whole points), and saves it with alpha as
    // "water.png" in the writable folder, replacing an older one. The
    // children keep their own anchors, so a drink centred on the clip is
    // saved as its upper half.
    static void saveClipPicture(kiln::ClippingNode* clip, const kiln::Size& size);
};
