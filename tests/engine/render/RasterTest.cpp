#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "RenderTestHelpers.h"
#include "kiln/render/RasterPrimitive.h"

using namespace kiln;
using namespace kiln::testing;

namespace {

const Color4B kWhite(255, 255, 255, 255);

std::string coverage(const Canvas& canvas)  // top row first, '#' where anything was drawn
{
    std::string s;
    for (int y = canvas.getHeight() - 1; y >= 0; --y) {
        for (int x = 0; x < canvas.getWidth(); ++x)
            s += canvas.getPixel(x, y).a ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace

TEST(RasterTest, TransformedQuadsCoverThePixelsWhoseCentresTheyContain)
{
    struct Case {
        const char* name;
        AffineTransform transform;
        Size size;
        const char* expected;
    } cases[] = {
        {"translated", translation(1, 1), Size(2, 2), "....\n.##.\n.##.\n....\n"},
        // x from 0.5 to 3.5: a centre on a left edge is outside, on a right edge inside.
        {"scaled", translation(0.5f, 0).scaled(1.5f, 2), Size(2, 1), "....\n....\n.###\n.###\n"},
        // 90 degrees counter-clockwise: (x, y) -> (-y, x), so a 3 x 1 bar stands up.
        {"rotated", translation(3, 0).rotated(static_cast<float>(M_PI / 2)), Size(3, 1), "....\n..#.\n..#.\n..#.\n"},
        // x' = x + y: row r spans r + 0.5 .. r + 2.5 at its centre.
        {"skewed", AffineTransform(1, 0, 1, 1, 0, 0), Size(2, 4), "....\n...#\n..##\n.##.\n"},
        {"mirrored", translation(4, 0).scaled(-1, 1), Size(1, 4), "...#\n...#\n...#\n...#\n"},
        {"off the canvas", translation(-10, 2), Size(11, 5), "#...\n#...\n....\n....\n"},
        {"empty", translation(1, 1), Size(0, 3), "....\n....\n....\n....\n"},
    };
    auto texture = makeTexture(1, 1, {kWhite});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 4);
        drawInto(canvas, [&](Renderer& r) {
            r.drawTexture(texture.get(), Rect(0, 0, 1, 1), c.transform, c.size, kWhite);
        });
        EXPECT_EQ(c.expected, coverage(canvas));
    }
}

TEST(RasterTest, RotatedSquareCoversExactlyTheCentresInsideIt)
{
    // A 6 x 6 square turned 45 degrees about (10, 10): a diamond whose
    // centres satisfy |x - 10| + |y - 10| < 3 * sqrt(2).
    Canvas canvas(20, 20);
    drawInto(canvas, [](Renderer& r) {
        AffineTransform t = translation(10, 10).rotated(static_cast<float>(M_PI / 4)).translated(-3, -3);
        r.drawSolidRect(t, Size(6, 6), kWhite);
    });
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = std::fabs(x + 0.5 - 10) + std::fabs(y + 0.5 - 10) < 3 * std::sqrt(2.0);
            EXPECT_EQ(inside ? 255 : 0, canvas.getPixel(x, y).a) << x << "," << y;
        }
}

TEST(RasterTest, NeighboursSharingAnEdgeNeitherOverlapNorLeaveAGap)
{
    // Drawn additively at alpha 100: a pixel drawn twice would read 200.
    const Color4B c(0, 0, 0, 100);
    const Color4B cs[4] = {c, c, c, c};
    Canvas canvas(4, 4);
    drawInto(canvas, [&](Renderer& r) {
        // A vertical edge through pixel centres (x = 1.5).
        r.drawSolidRect(translation(0, 0), Size(1.5f, 1), c, BlendFunc::ADD);
        r.drawSolidRect(translation(1.5f, 0), Size(2.5f, 1), c, BlendFunc::ADD);
        // A slanted edge through the centres (1.5, 1.5), (2.5, 2.5): two
        // quads that are not parallelograms, so each is drawn as triangles.
        const Vec2 left[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 4), Vec2(4, 4)};
        const Vec2 right[4] = {Vec2(1, 1), Vec2(4, 1), Vec2(4, 4), Vec2(4, 4)};
        r.drawSolidQuad(left, cs, BlendFunc::ADD);
        r.drawSolidQuad(right, cs, BlendFunc::ADD);
    });
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(100, canvas.getPixel(x, y).a) << x << "," << y;
}

TEST(RasterTest, BilinearSamplingClampsToTheTextureRectangle)
{
    const Color4B black(0, 0, 0, 255), white = kWhite, red(255, 0, 0, 255);
    struct Case {
        const char* name;
        Rect rect;
        bool flippedX;
        std::vector<uint8_t> greens;  // green byte of the four pixels
    } cases[] = {
        // Texels 1 and 2 (black, white) over four pixels: samples at
        // -0.25, 0.25, 0.75 and 1.25 texels, the outer two clamped.
        {"stretched", Rect(1, 0, 2, 1), false, {0, 63, 191, 255}},
        {"flipped", Rect(1, 0, 2, 1), true, {255, 191, 63, 0}},
        // Unscaled on whole texels: an exact copy.
        {"copied", Rect(0, 0, 4, 1), false, {0, 0, 255, 0}},
    };
    auto texture = makeTexture(4, 1, {red, black, white, red});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(4, 1);
        drawInto(canvas, [&](Renderer& r) {
            r.drawTexture(texture.get(), c.rect, translation(0, 0), Size(4, 1), kWhite, BlendFunc::NORMAL, c.flippedX);
        });
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(c.greens[x], canvas.getPixel(x, 0).g) << x;
            EXPECT_EQ(255, canvas.getPixel(x, 0).a);
        }
    }
}

TEST(RasterTest, TextureRowsRunDownwardsAndCornerColoursAreInterpolated)
{
    // Texture row 0 is the top of the picture.
    auto texture = makeTexture(1, 2, {Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)});
    Canvas canvas(1, 2);
    drawInto(canvas, [&](Renderer& r) {
        r.drawTexture(texture.get(), Rect(0, 0, 1, 2), translation(0, 0), Size(1, 2), kWhite);
    });
    EXPECT_EQ(Color4B(255, 0, 0, 255), canvas.getPixel(0, 1));
    EXPECT_EQ(Color4B(0, 0, 255, 255), canvas.getPixel(0, 0));

    // A gradient from black at the left to white at the right.
    Canvas gradient(4, 1);
    drawInto(gradient, [](Renderer& r) {
        const Vec2 p[4] = {Vec2(0, 0), Vec2(4, 0), Vec2(0, 1), Vec2(4, 1)};
        const Color4B black(0, 0, 0, 255);
        const Color4B c[4] = {black, kWhite, black, kWhite};
        r.drawSolidQuad(p, c);
    });
    // Colour at the pixel centres 0.5 .. 3.5 of 4: 255 * x / 4, rounded.
    const uint8_t expected[4] = {32, 96, 159, 223};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(expected[x], gradient.getPixel(x, 0).r) << x;
}

TEST(RasterTest, TheSameFrameIsDrawnTheSameByteForByte)
{
    std::vector<Color4B> pixels;
    for (int i = 0; i < 64; ++i)
        pixels.push_back(Color4B(static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 2), static_cast<uint8_t>(i),
                                 static_cast<uint8_t>(i * 4)));
    auto texture = makeTexture(8, 8, pixels);
    auto frame = [&]() {
        Canvas canvas(64, 48);
        canvas.clear(Color4F(0.2f, 0.3f, 0.4f, 1));
        drawInto(canvas, [&](Renderer& r) {
            for (int i = 0; i < 12; ++i) {
                AffineTransform t = translation(5.3f * i, 3.7f * i).rotated(0.37f * i).scaled(1.3f + 0.2f * i, 0.9f);
                r.drawTexture(texture.get(), Rect(0, 0, 8, 8), t, Size(8, 8),
                              Color4B(255, static_cast<uint8_t>(200 - i * 10), 180, static_cast<uint8_t>(100 + i * 10)),
                              i % 3 == 0 ? BlendFunc::ADDITIVE : BlendFunc::NORMAL);
            }
            r.beginStencil(0.5f);
            r.drawTexture(texture.get(), Rect(0, 0, 8, 8), translation(10, 10).scaled(4, 3), Size(8, 8), kWhite);
            r.endStencil();
            r.drawSolidRect(translation(0, 0).rotated(0.2f), Size(60, 40), Color4B(10, 250, 30, 190));
            r.popClip();
        });
        return std::vector<uint8_t>(canvas.getData(), canvas.getData() + canvas.getDataLen());
    };
    const std::vector<uint8_t> first = frame();
    EXPECT_EQ(first, frame());
}

// The painter walks the edges row by row; its spans must be the very ones
// the per-row edge test gives, for triangles and quads turned any way, on
// whole and half pixels (centres exactly on edges), partly off the canvas
// and far off it.
TEST(RasterTest, WalkedSpansMatchThePerRowEdgeTest)
{
    uint32_t state = 5;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    constexpr int W = 40, ROWS = 70;
    for (int round = 0; round < 4000; ++round) {
        const int count = round % 2 ? 4 : 3;
        const float grid = round % 3 == 0 ? 2.0f : round % 3 == 1 ? 256.0f : 1 << 20;  // half pixels, steps, any
        const float reach = round % 7 == 0 ? 4000.0f : 60.0f;
        RasterPrimitive::Vertex v[4] = {};
        const float cx = static_cast<float>(next() % 60) - 10, cy = static_cast<float>(next() % 60) - 10;
        for (int i = 0; i < count; ++i) {
            // Round a parallelogram-ish outline, so that quads stay convex.
            const double angle = 2 * M_PI * (i + (next() % 100) / 400.0) / count;
            const double radius = (next() % 1000) / 1000.0 * reach / 2;
            const float x = cx + static_cast<float>(std::cos(angle) * radius);
            const float y = cy + static_cast<float>(std::sin(angle) * radius);
            v[i].position = Vec2(std::round(x * grid) / grid, std::round(y * grid) / grid);
        }
        if (round % 5 == 0)
            std::swap(v[0], v[1]);  // the other winding (a triangle) or a crossed outline (a quad)
        RasterPrimitive p;
        if (!p.setup(v, count, false, false))
            continue;
        const int from = std::max(-5, p.getRowMin()), rows = std::min(ROWS, p.getRowMax() - from + 1);
        if (rows <= 0)
            continue;
        int first[ROWS], last[ROWS];
        p.spans(from, rows, W, first, last);
        for (int r = 0; r < rows; ++r) {
            int a = 0, b = -1;
            if (!p.span(from + r, W, &a, &b))
                a = 0, b = -1;
            ASSERT_EQ(a > b, first[r] > last[r]) << "round " << round << " row " << from + r;
            if (a <= b) {
                ASSERT_EQ(a, first[r]) << "round " << round << " row " << from + r;
                ASSERT_EQ(b, last[r]) << "round " << round << " row " << from + r;
            }
        }
    }
}
