#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kiln/render/SpanKernels.h"

using namespace kiln;

namespace {

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state;
}

}  // namespace

// The run kernels reorder the work of a bilinear sample (rows blended once,
// then across; two samples a step); every pixel must still be the one the
// single-sample portable form gives, whatever the machine.
TEST(SpanKernelsTest, RunsGiveTheBytesOfSingleSamples)
{
    constexpr int W = 64, H = 5;
    uint32_t state = 7;
    std::vector<uint8_t> tex(W * H * 4);
    for (uint8_t& b : tex)
        b = static_cast<uint8_t>(nextRandom(state) >> 24);
    const size_t stride = W * 4;
    const uint8_t* row0 = tex.data();
    const uint8_t* row1 = tex.data() + stride;
    auto texel = [&](int x, int y) { return pixel::load(tex.data() + y * stride + x * 4); };

    for (int round = 0; round < 3000; ++round) {
        const uint32_t fy = round % 5 == 0 ? 0 : nextRandom(state) >> 24;
        const int n = 1 + static_cast<int>(nextRandom(state) % 23);
        // Whole and fractional unscaled steps, stretches, shrinks and mirrors.
        const int kind = round % 4;
        const int32_t du = kind == 0 ? 65536 : kind == 1 ? -65536 : static_cast<int32_t>(nextRandom(state) % 200000) - 100000;
        const uint32_t frac = round % 3 == 0 ? 0 : (nextRandom(state) >> 16);
        // Start where every sample and its right neighbour stay inside the row.
        const int64_t lo = 0, hi = (int64_t(W - 1) << 16) - 1;
        const int64_t span = int64_t(du) * (n - 1);
        const int64_t minStart = span < 0 ? lo - span : lo, maxStart = span < 0 ? hi : hi - span;
        if (minStart > maxStart)
            continue;
        int64_t u0 = minStart + (int64_t(nextRandom(state)) % (maxStart - minStart + 1));
        u0 = (u0 & ~int64_t(0xFFFF)) | frac;
        if (u0 < minStart || u0 > maxStart)
            continue;

        std::vector<uint8_t> cols(W * 4);
        pixel::blendRows(cols.data(), row0, row1, W, fy);
        std::vector<uint32_t> across(n), slanted(n);
        pixel::lerpAcross(across.data(), cols.data(), static_cast<uint32_t>(u0), static_cast<uint32_t>(du), n);
        // The same line, also moving down the rows for the turned kernel.
        const int32_t dv = static_cast<int32_t>(nextRandom(state) % 40000) - 20000;
        const int64_t v0 = (int64_t(2) << 16) + fy * 256;
        const int steps = (dv != 0 && n > 1) ? std::min<int>(n, static_cast<int>((int64_t(1) << 16) / (dv < 0 ? -dv : dv)) + 1) : n;
        pixel::sampleSlanted(slanted.data(), tex.data(), stride, static_cast<uint32_t>(u0), static_cast<uint32_t>(v0),
                             static_cast<uint32_t>(du), static_cast<uint32_t>(dv), steps);
        for (int i = 0; i < n; ++i) {
            const int64_t u = u0 + int64_t(du) * i;
            const int x = static_cast<int>(u >> 16);
            const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF;
            ASSERT_EQ(pixel::bilinearPortable(texel(x, 0), texel(x + 1, 0), texel(x, 1), texel(x + 1, 1), fx, fy),
                      across[i])
                << "round " << round << " pixel " << i;
            if (i < steps) {
                const int64_t v = v0 + int64_t(dv) * i;
                const int y = static_cast<int>(v >> 16);
                ASSERT_EQ(pixel::bilinearPortable(texel(x, y), texel(x + 1, y), texel(x, y + 1), texel(x + 1, y + 1),
                                                  fx, static_cast<uint32_t>(v >> 8) & 0xFF),
                          slanted[i])
                    << "round " << round << " pixel " << i;
            }
        }
        std::vector<uint32_t> scaled(across), tinted(across);
        const uint32_t f = nextRandom(state) >> 24, color = nextRandom(state);
        pixel::scaleSpan(scaled.data(), n, f);
        pixel::modulateSpan(tinted.data(), n, color);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(pixel::scale(across[i], f), scaled[i]);
            ASSERT_EQ(pixel::modulate(across[i], color), tinted[i]);
        }
    }
}

// The adding blends have their own run kernels; each must give, pixel for
// pixel, what the general per-pixel blend of the same pair gives. Sources
// include whole clear groups (skipped) and bytes that are not premultiplied.
TEST(SpanKernelsTest, AddingBlendsGiveTheBytesOfTheGeneralBlend)
{
    uint32_t state = 11;
    const struct {
        BlendFunc blend;
        void (*run)(uint8_t*, const uint8_t*, int);
    } kinds[] = {{BlendFunc::ADD, pixel::addSpan}, {BlendFunc::ADDITIVE, pixel::addAlphaSpan}};
    for (const auto& kind : kinds)
        for (int round = 0; round < 3000; ++round) {
            const int n = 1 + static_cast<int>(nextRandom(state) % 23);
            std::vector<uint8_t> src(static_cast<size_t>(n) * 4), dst(src.size());
            for (int k = 0; k < n; ++k) {
                const uint32_t r = nextRandom(state);
                const bool clear = (round % 3 == 0 && k < 8) || (r & 15) == 0;
                pixel::store(&src[k * 4], clear ? (r & 1 ? 0u : r & 0x00FFFFFFu) : nextRandom(state));
                pixel::store(&dst[k * 4], round % 5 == 0 ? 0xFFFFFFFFu : nextRandom(state));
            }
            std::vector<uint8_t> expected(dst);
            for (int k = 0; k < n; ++k)
                pixel::store(&expected[k * 4],
                             pixel::blend(kind.blend, pixel::load(&src[k * 4]), pixel::load(&expected[k * 4])));
            kind.run(dst.data(), src.data(), n);
            ASSERT_EQ(expected, dst) << "round " << round;
        }
}

// A tinted picture is tinted and blended in one pass: each pixel must be
// the one tinting (modulate) and then blending give, for every pair that
// has such a pass.
TEST(SpanKernelsTest, TintedBlendsGiveTheBytesOfTintingThenBlending)
{
    uint32_t state = 23;
    const struct {
        BlendFunc blend;
        void (*run)(uint8_t*, const uint8_t*, int, uint32_t);
    } kinds[] = {{BlendFunc::NORMAL, pixel::tintOverSpan},
                 {BlendFunc::ADD, pixel::tintAddSpan},
                 {BlendFunc::ADDITIVE, pixel::tintAddAlphaSpan}};
    for (const auto& kind : kinds)
        for (int round = 0; round < 3000; ++round) {
            const int n = 1 + static_cast<int>(nextRandom(state) % 23);
            // Premultiplied colours (never above alpha), grey ones among them.
            const uint32_t a = round % 4 == 0 ? 255 : nextRandom(state) >> 24;
            auto channel = [&]() { return (nextRandom(state) >> 8) % (a + 1); };
            const uint32_t color = round % 3 == 0 ? pixel::pack(a, a, a, a) : pixel::pack(channel(), channel(), channel(), a);
            std::vector<uint8_t> src(static_cast<size_t>(n) * 4), dst(src.size());
            for (int k = 0; k < n; ++k) {
                const uint32_t r = nextRandom(state);
                pixel::store(&src[k * 4], (r & 7) == 0 ? 0u : (r & 7) == 1 ? (r | 0xFF000000u) : nextRandom(state));
                pixel::store(&dst[k * 4], nextRandom(state));
            }
            std::vector<uint8_t> expected(dst);
            for (int k = 0; k < n; ++k) {
                const uint32_t s = pixel::modulate(pixel::load(&src[k * 4]), color);
                pixel::store(&expected[k * 4], pixel::blend(kind.blend, s, pixel::load(&expected[k * 4])));
            }
            kind.run(dst.data(), src.data(), n, color);
            ASSERT_EQ(expected, dst) << "round " << round;
        }
}
