#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kiln/render/PixelMath.h"

using namespace kiln;

namespace {

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state;
}

// A premultiplied pixel (colour never above alpha), sometimes fully opaque
// or fully transparent so that every branch is taken.
uint32_t randomPixel(uint32_t& state)
{
    const uint32_t r = nextRandom(state);
    const uint32_t a = (r & 7) == 0 ? 0 : (r & 7) == 1 ? 255 : (r >> 24);
    auto channel = [&]() { return a ? (nextRandom(state) >> 8) % (a + 1) : 0; };
    const uint32_t cr = channel(), cg = channel(), cb = channel();
    return pixel::pack(cr, cg, cb, a);
}

}  // namespace

// The machine-specific forms must give the very bytes of the portable ones,
// or pictures would differ from one processor to another.
TEST(PixelMathTest, FastFormsGiveTheBytesOfThePortableOnes)
{
    uint32_t state = 99;
    for (int i = 0; i < 200000; ++i) {
        uint32_t t[4];
        uint8_t bytes[16];
        for (int k = 0; k < 4; ++k) {
            t[k] = nextRandom(state);  // any bytes, premultiplied or not
            pixel::store(bytes + 4 * k, t[k]);
        }
        const uint32_t fx = nextRandom(state) >> 24, fy = nextRandom(state) >> 24;
        const uint32_t expected = pixel::bilinearPortable(t[0], t[1], t[2], t[3], fx, fy);
        ASSERT_EQ(expected, pixel::bilinear(t[0], t[1], t[2], t[3], fx, fy));
        ASSERT_EQ(expected, pixel::bilinearAt(bytes, bytes + 8, fx, fy));
    }
    for (int round = 0; round < 2000; ++round) {
        // Every third run long, with clear stretches of any length (skipped
        // many at a time) between drawn pixels.
        const bool stretches = round % 3 == 2;
        const int n = 1 + static_cast<int>(nextRandom(state) % (stretches ? 90 : 37));
        std::vector<uint8_t> src(static_cast<size_t>(n) * 4), a(src.size()), b(src.size());
        int clearFor = 0;
        for (int k = 0; k < n; ++k) {
            if (stretches && clearFor == 0 && nextRandom(state) % 4 == 0)
                clearFor = static_cast<int>(nextRandom(state) % 40);
            const bool clear = clearFor > 0 && clearFor--;
            pixel::store(&src[k * 4], clear ? 0u : randomPixel(state));
            const uint32_t d = round % 2 ? randomPixel(state) : nextRandom(state);
            pixel::store(&a[k * 4], d);
            pixel::store(&b[k * 4], d);
        }
        pixel::overSpanPortable(a.data(), src.data(), n);
        pixel::overSpan(b.data(), src.data(), n);
        ASSERT_EQ(a, b) << "round " << round;
    }
}

TEST(PixelMathTest, RoundedProductsAndOver)
{
    for (uint32_t x = 0; x < 256; ++x)
        for (uint32_t y = 0; y < 256; ++y) {
            const uint32_t exact = (x * y * 2 + 255) / 510;  // round(x * y / 255)
            ASSERT_EQ(exact, pixel::mul255(x, y));
            ASSERT_EQ(exact * 0x01010101u, pixel::scale(x * 0x01010101u, y));
        }
    // Opaque source replaces, transparent black keeps, and the sum clamps
    // instead of spilling into the next channel.
    EXPECT_EQ(0xFF102030u, pixel::over(0xFF102030u, 0x80808080u));
    EXPECT_EQ(0x80808080u, pixel::over(0u, 0x80808080u));
    EXPECT_EQ(0x00FFFFFFu, pixel::over(0x00FFFFFFu, 0x00FFFFFFu));
}
