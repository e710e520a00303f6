/*
 * Draws tiny pictures through the renderer and compares canvas pixels with exact bytes, so a
 * change in blend rounding fails at once. One table drives a textured draw for each factor pair;
 * the other tests cover erasing with a solid shape, building blends from numeric codes and
 * tinting. Each drawing case gets its own canvas, so no case depends on another's pixels.
 */
#include <gtest/gtest.h>

#include "RenderTestHelpers.h"

using namespace kiln;
using namespace kiln::testing;

namespace {

struct BlendCase {
    const char* name;
    // Normal red: 100 + 40 * (255 - 200) / 255 = 108.6, so 109.
    BlendFunc blend;
    Color4B expected;
};

// Each pair on one known pixel: source (100, 50, 0, 200) over destination
// (40, 80, 120, 160), both premultiplied; results worked out by hand as
// round((s * F_src + d * F_dst) / 255), clamped to 255.
const BlendCase kCases[] = {
    {"normal", BlendFunc::NORMAL, Color4B(109, 67, 26, 235)},
    {"erase", BlendFunc::ERASE, Color4B(9, 17, 26, 35)},
    {"copy", BlendFunc::COPY, Color4B(100, 50, 0, 200)},
    {"mask", BlendFunc::MASK, Color4B(31, 63, 94, 125)},
    {"additive", BlendFunc::ADDITIVE, Color4B(118, 119, 120, 255)},
    {"add", BlendFunc::ADD, Color4B(140, 130, 120, 255)},
    {"one minus destination", BlendFunc(BlendFactor::OneMinusDstAlpha, BlendFactor::DstColor),
     Color4B(44, 44, 56, 175)},
};

}  // namespace

TEST(BlendTest, EachFactorPairOnKnownPixels)
{
    auto source = makeTexture(1, 1, {Color4B(100, 50, 0, 200)});
    for (const BlendCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (bool scaled : {false, true}) {  // the in-place copy path and the sampling path agree
            Canvas canvas(2, 1);
            canvas.clear(Color4B(40, 80, 120, 160));
            drawInto(canvas, [&](Renderer& r) {
                // Stretched to two pixels, the single texel still gives one colour, so both widths
                // expect the same bytes.
                r.drawTexture(source.get(), Rect(0, 0, 1, 1), translation(0, 0), Size(scaled ? 2.f : 1.f, 1),
                              Color4B(255, 255, 255, 255), c.blend);
            });
            EXPECT_EQ(c.expected, canvas.getPixel(0, 0));
            // Unscaled, the quad ends at x = 1 and the next pixel must keep the background.
            EXPECT_EQ(scaled ? c.expected : Color4B(40, 80, 120, 160), canvas.getPixel(1, 0));
        }
    }
}

TEST(BlendTest, EraseWithAnOpaqueShapeCutsAFullyTransparentHole)
{
    Canvas canvas(4, 1);
    canvas.clear(Color4B(90, 60, 30, 255));
    drawInto(canvas, [](Renderer& r) {
        r.drawSolidRect(translation(1, 0), Size(2, 1), Color4B(0, 0, 0, 255), BlendFunc::ERASE);
    });
    EXPECT_EQ(Color4B(90, 60, 30, 255), canvas.getPixel(0, 0));
    // Erase scales the destination by 255 minus source alpha, here 0, so colour and alpha both
    // vanish.
    EXPECT_EQ(Color4B(0, 0, 0, 0), canvas.getPixel(1, 0));
    EXPECT_EQ(Color4B(0, 0, 0, 0), canvas.getPixel(2, 0));
    EXPECT_EQ(Color4B(90, 60, 30, 255), canvas.getPixel(3, 0));
}

TEST(BlendTest, BlendFactorsFromNumericCodes)
{
    EXPECT_EQ(BlendFunc::ADDITIVE, BlendFunc::fromCodes(0x302, 1));
    EXPECT_EQ(BlendFunc::NORMAL, BlendFunc::fromCodes(1, 0x303));
    EXPECT_EQ(BlendFunc(BlendFactor::DstColor, BlendFactor::OneMinusDstColor), BlendFunc::fromCodes(0x306, 0x307));
    LogCapture log;
    // One unknown code discards the whole pair, although 1 is accepted elsewhere, and logs a
    // single line.
    EXPECT_EQ(BlendFunc::NORMAL, BlendFunc::fromCodes(12345, 1));
    EXPECT_EQ(1u, log.lines.size());
}

TEST(BlendTest, ColourAndOpacityMultiplyTheTexture)
{
    auto white = makeTexture(1, 1, {Color4B(255, 255, 255, 255)});
    auto grey = makeTexture(1, 1, {Color4B(100, 100, 100, 200)});
    struct Case {
        // Borrowed: the textures above must outlive the table.
        Texture2D* texture;
        // Not premultiplied: green 128 at alpha 128 draws as 128 * 128 / 255 = 64.
        Color4B color;
        Color4B expected;
    } cases[] = {
        {white.get(), Color4B(255, 128, 0, 128), Color4B(128, 64, 0, 128)},
        {white.get(), Color4B(255, 255, 255, 64), Color4B(64, 64, 64, 64)},
        {grey.get(), Color4B(255, 255, 255, 128), Color4B(50, 50, 50, 100)},
        {grey.get(), Color4B(0, 255, 51, 255), Color4B(0, 100, 20, 200)},
    };
    for (const Case& c : cases) {
        // A new canvas is transparent, so the pixel read back is the tinted texel alone.
        Canvas canvas(1, 1);
        drawInto(canvas, [&](Renderer& r) {
            r.drawTexture(c.texture, Rect(0, 0, 1, 1), translation(0, 0), Size(1, 1), c.color);
        });
        EXPECT_EQ(c.expected, canvas.getPixel(0, 0));
    }
}
