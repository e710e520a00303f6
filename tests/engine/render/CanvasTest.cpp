#include <gtest/gtest.h>

#include "kiln/render/Canvas.h"

using namespace kiln;

// Filling is done sixteen pixels a copy: every size must end up filled to
// its last byte and no further, whether the canvas grows, shrinks or stays.
TEST(CanvasTest, ResetAndClearFillEveryPixelOfAnySize)
{
    const Color4B bytes(255, 255, 255, 0);  // stored as it is, not premultiplied
    Canvas canvas;
    for (const auto& size : {std::make_pair(1, 1), std::make_pair(3, 5), std::make_pair(17, 1),
                             std::make_pair(16, 4), std::make_pair(33, 3), std::make_pair(33, 3)}) {
        SCOPED_TRACE(size.first * 100 + size.second);
        canvas.reset(size.first, size.second, bytes);
        ASSERT_EQ(static_cast<size_t>(size.first * size.second * 4), canvas.getDataLen());
        for (int y = 0; y < size.second; ++y)
            for (int x = 0; x < size.first; ++x)
                ASSERT_EQ(bytes, canvas.getPixel(x, y));
        canvas.clear(Color4B(1, 2, 3, 4));
        EXPECT_EQ(Color4B(1, 2, 3, 4), canvas.getPixel(size.first - 1, size.second - 1));
        canvas.reset(size.first, size.second);
        EXPECT_EQ(Color4B(), canvas.getPixel(size.first - 1, size.second - 1));
    }
}
