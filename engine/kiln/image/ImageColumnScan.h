#pragma once
#include <cstdint>
#include <vector>

namespace kiln {
class Image;

// Where each pixel column of a picture is clearly opaque.
//
// For every column x (left to right), the rows are scanned from the top; the
// first and the last row whose alpha is above the threshold give
//     tops[x]    = H - first   (the highest opaque point)
//     bottoms[x] = H - last    (the lowest)
// as heights above the picture's lower edge, 1 to H. A column without such
// a pixel gives 0 in both. The lists are emptied first and end up with one
// entry per column.
class ImageColumnScan {
public:
    static constexpr uint8_t kDefaultThreshold = 150;

    // An upright image (row 0 at the top). A null or empty image gives empty
    // lists.
    static void scan(const Image* image, std::vector<int>& tops, std::vector<int>& bottoms,
                     uint8_t threshold = kDefaultThreshold);
    // Raw RGBA bytes, width * height * 4, row 0 at the top.
    static void scan(const uint8_t* rgba, int width, int height, std::vector<int>& tops, std::vector<int>& bottoms,
                     uint8_t threshold = kDefaultThreshold);
};

}  // namespace kiln
