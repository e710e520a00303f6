#include <gtest/gtest.h>

#include <vector>

#include "kiln/image/Image.h"
#include "kiln/image/ImageColumnScan.h"

namespace {

using kiln::ImageColumnScan;

// A 3-column, 100-row picture: column 0 only its top row at alpha 200,
// column 1 alpha 150 everywhere (not above the threshold), column 2 opaque
// from row 10 to row 59, with a faint pixel below.
std::vector<uint8_t> picture()
{
    const int w = 3, h = 100;
    std::vector<uint8_t> rgba(w * h * 4, 0);
    auto alpha = [&](int x, int y) -> uint8_t& { return rgba[(y * w + x) * 4 + 3]; };
    alpha(0, 0) = 200;
    for (int y = 0; y < h; ++y)
        alpha(1, y) = 150;
    for (int y = 10; y < 60; ++y)
        alpha(2, y) = 151;
    alpha(2, 80) = 20;
    return rgba;
}

TEST(ImageColumnScanTest, TopsAndBottomsAreHeightsOfTheOpaqueRun)
{
    std::vector<uint8_t> rgba = picture();
    std::vector<int> tops{7, 7, 7, 7, 7}, bottoms{7};  // stale content goes
    ImageColumnScan::scan(rgba.data(), 3, 100, tops, bottoms);
    EXPECT_EQ(tops, (std::vector<int>{100, 0, 90}));
    EXPECT_EQ(bottoms, (std::vector<int>{100, 0, 41}));

    kiln::Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), 3, 100));
    std::vector<int> t2, b2;
    ImageColumnScan::scan(&image, t2, b2);
    EXPECT_EQ(t2, tops);
    EXPECT_EQ(b2, bottoms);

    ImageColumnScan::scan(nullptr, t2, b2);
    EXPECT_TRUE(t2.empty());
    EXPECT_TRUE(b2.empty());
}

}  // namespace
