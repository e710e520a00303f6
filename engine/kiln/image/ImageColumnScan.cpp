/*
 * Finds the highest and lowest opaque pixel of each column in one pass over the rows, then turns
 * row numbers into heights above the lower edge. The Image overload only unpacks the picture and
 * calls the raw one.
 */
#include "kiln/image/ImageColumnScan.h"

#include "kiln/image/Image.h"

namespace kiln {

void ImageColumnScan::scan(const Image* image, std::vector<int>& tops, std::vector<int>& bottoms, uint8_t threshold)
{
    if (!image || image->isEmpty()) {
        tops.clear();
        bottoms.clear();
        return;
    }
    scan(image->getData(), image->getWidth(), image->getHeight(), tops, bottoms, threshold);
}

void ImageColumnScan::scan(const uint8_t* rgba, int width, int height, std::vector<int>& tops,
                           std::vector<int>& bottoms, uint8_t threshold)
{
    tops.clear();
    bottoms.clear();
    if (!rgba || width <= 0 || height <= 0)
        return;
    tops.assign(static_cast<size_t>(width), 0);
    bottoms.assign(static_cast<size_t>(width), 0);
    // -1 marks a column with no opaque pixel yet, since row 0 is a valid hit.
    std::vector<int> first(static_cast<size_t>(width), -1);
    std::vector<int> last(static_cast<size_t>(width), -1);
    // Row by row keeps the reads in memory order.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] > threshold) {
                if (first[x] < 0)
                    first[x] = y;
                last[x] = y;
            }
        }
    }
    for (int x = 0; x < width; ++x) {
        if (first[x] >= 0) {
            // With height 10 and opaque rows 2 to 6, the top is 10 - 2 = 8 and the bottom 10 - 6 =
            // 4.
            tops[x] = height - first[x];
            bottoms[x] = height - last[x];
        }
    }
}

}  // namespace kiln
