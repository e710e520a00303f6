// Guards the renderer's exact bytes: a frame that takes every sampling path
// (whole-texel copies, half-texel offsets, stretched, shrunk, mirrored and
// turned pictures, texture-rectangle clamping, opacity, tints, corner
// colours, blends and a clip) must come out as it always has. Any change in
// rounding shows here before it shows in a screenshot.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderTestHelpers.h"

using namespace kiln;
using namespace kiln::testing;

namespace {

// Premultiplied pixels: a pattern with opaque, partial and clear texels.
RefPtr<Texture2D> patternTexture(int w, int h, bool withAlpha)
{
    std::vector<Color4B> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = !withAlpha ? 255 : (x + y) % 7 == 0 ? 0 : (x * 37 + y * 11) % 256;
            auto ch = [a](int v) { return static_cast<uint8_t>((v & 255) * a / 255); };
            pixels.push_back(Color4B(ch(x * 9), ch(y * 13), ch((x ^ y) * 5), static_cast<uint8_t>(a)));
        }
    return makeTexture(w, h, pixels);
}

uint64_t digest(const Canvas& canvas)  // FNV-1a
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < canvas.getDataLen(); ++i)
        h = (h ^ canvas.getData()[i]) * 1099511628211ull;
    return h;
}

}  // namespace

TEST(FrameDigestTest, EverySamplingPathKeepsItsBytes)
{
    auto opaque = patternTexture(97, 61, false);
    auto soft = patternTexture(53, 47, true);
    const Color4B white(255, 255, 255, 255);
    Canvas canvas(211, 157);
    canvas.clear(Color4B(0, 0, 0, 0));
    drawInto(canvas, [&](Renderer& r) {
        // Whole texels, then half-texel offsets along x, y and both.
        r.drawTexture(opaque.get(), Rect(0, 0, 97, 61), translation(-3, 2), Size(97, 61), white);
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(100.5f, 3), Size(53, 47), white);
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(150, 60.5f), Size(53, 47), white);
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(30.5f, 80.5f), Size(53, 47),
                      Color4B(255, 255, 255, 200));
        // Stretched, shrunk (three texels a pixel), mirrored, unevenly scaled.
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(60.25f, 20.75f).scaled(1.37f, 1.37f),
                      Size(53, 47), white);
        r.drawTexture(opaque.get(), Rect(0, 0, 97, 61), translation(170, 100).scaled(0.33f, 0.4f), Size(97, 61),
                      Color4B(255, 128, 64, 230));
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(5.1f, 100.3f).scaled(0.8f, 1.1f), Size(53, 47),
                      white, BlendFunc::NORMAL, true, true);
        // A sheet rectangle whose neighbours must not bleed in.
        r.drawTexture(opaque.get(), Rect(20, 10, 30, 20), translation(120.3f, 110.6f).scaled(1.6f, 1.2f),
                      Size(30, 20), white);
        // Turned, across the canvas edge, tinted, added.
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(90, 40).rotated(0.7f), Size(53, 47), white);
        r.drawTexture(opaque.get(), Rect(5, 5, 60, 40), translation(200, 120).rotated(2.3f).scaled(1.2f, 0.9f),
                      Size(60, 40), Color4B(200, 255, 100, 255));
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(20, 20).rotated(-0.3f), Size(53, 47),
                      Color4B(255, 255, 255, 180), BlendFunc::ADDITIVE);
        // Corner colours, and a clipped turned picture.
        const Vec2 p[4] = {Vec2(10, 10), Vec2(80, 14), Vec2(6, 60), Vec2(76, 64)};
        const Color4B c[4] = {Color4B(255, 0, 0, 128), white, Color4B(0, 0, 255, 255), Color4B(0, 255, 0, 60)};
        r.drawSolidQuad(p, c);
        r.beginStencil(0.5f);
        r.drawTexture(soft.get(), Rect(0, 0, 53, 47), translation(100, 50).scaled(2, 2), Size(53, 47), white);
        r.endStencil();
        r.drawTexture(opaque.get(), Rect(0, 0, 97, 61), translation(110, 30).rotated(0.2f), Size(97, 61), white,
                      BlendFunc::NORMAL);
        r.popClip();
    });
    EXPECT_EQ(3277216142848639585ull, digest(canvas));
}
