#include <gtest/gtest.h>

#include "RenderTestHelpers.h"

using namespace kiln;
using namespace kiln::testing;

namespace {

const Color4B kRed(255, 0, 0, 255);

// A 4 x 1 stencil picture with alphas 0, 127, 128, 255.
RefPtr<Texture2D> stencilRamp()
{
    return makeTexture(4, 1, {Color4B(0, 0, 0, 0), Color4B(127, 127, 127, 127), Color4B(128, 128, 128, 128),
                              Color4B(255, 255, 255, 255)});
}

// Which of the four pixels of a 4 x 1 canvas got the content.
std::string shown(const Canvas& canvas)
{
    std::string s;
    for (int x = 0; x < canvas.getWidth(); ++x)
        s += canvas.getPixel(x, 0).a ? '#' : '.';
    return s;
}

}  // namespace

TEST(ClipTest, ContentShowsWhereTheStencilAlphaIsAboveTheThreshold)
{
    auto ramp = stencilRamp();
    struct Case {
        float threshold;
        bool inverted;
        uint8_t stencilOpacity;
        const char* expected;
    } cases[] = {
        {0.5f, false, 255, "..##"},
        {0.5f, true, 255, "##.."},
        {0.0f, false, 255, ".###"},
        {1.0f, false, 255, "####"},  // no alpha test: the stencil's whole quad
        {0.5f, false, 200, "...#"},  // opacity counts: 128 * 200 / 255 = 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Canvas canvas(4, 1);
        drawInto(canvas, [&](Renderer& r) {
            r.beginStencil(c.threshold, c.inverted);
            r.drawTexture(ramp.get(), Rect(0, 0, 4, 1), translation(0, 0), Size(4, 1),
                          Color4B(255, 255, 255, c.stencilOpacity));
            r.endStencil();
            r.drawSolidRect(translation(0, 0), Size(4, 1), kRed);
            r.popClip();
        });
        EXPECT_EQ(c.expected, shown(canvas));
        if (c.expected[0] == '.') {
            EXPECT_EQ(Color4B(), canvas.getPixel(0, 0));  // the stencil itself draws no colour
        }
    }
}

TEST(ClipTest, NestedClipsIntersectAndPopRestoresTheOuterOne)
{
    Canvas canvas(4, 4);
    drawInto(canvas, [](Renderer& r) {
        r.beginStencil(0.5f);
        r.drawSolidRect(translation(0, 0), Size(2, 4), kRed);  // left half
        r.endStencil();
        r.beginStencil(0.5f, true);
        r.drawSolidRect(translation(0, 0), Size(4, 3), kRed);  // not the three lower rows
        r.endStencil();
        r.drawSolidRect(translation(0, 0), Size(4, 4), Color4B(0, 255, 0, 255));
        r.popClip();
        r.drawSolidRect(translation(0, 0), Size(4, 1), Color4B(0, 0, 255, 255));  // left half of the bottom row
        r.popClip();
        r.drawSolidRect(translation(3, 3), Size(1, 1), Color4B(255, 255, 255, 255));  // unclipped again
    });
    const char* rows[] = {"GG.W", "....", "....", "BB.."};  // top row first
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color4B p = canvas.getPixel(x, 3 - y);
            const char got = p.a == 0 ? '.' : p.r && p.g ? 'W' : p.g ? 'G' : p.b ? 'B' : '?';
            EXPECT_EQ(rows[y][x], got) << x << "," << 3 - y;
        }
}

TEST(ClipTest, AClipStaysOpenWhileAnotherTargetIsDrawn)
{
    Canvas screen(4, 1), offscreen(4, 1);
    Renderer renderer;
    renderer.pushTarget(&screen);
    renderer.beginStencil(0.5f);
    renderer.drawSolidRect(translation(0, 0), Size(1, 1), kRed);
    renderer.endStencil();
    renderer.pushTarget(&offscreen);  // not clipped by the screen's stencil
    renderer.drawSolidRect(translation(0, 0), Size(4, 1), kRed);
    renderer.popTarget();
    renderer.drawSolidRect(translation(0, 0), Size(4, 1), kRed);
    renderer.popClip();
    renderer.popTarget();
    EXPECT_EQ("#...", shown(screen));
    EXPECT_EQ("####", shown(offscreen));
}

TEST(ClipTest, UnbalancedAndTooDeepClipsAreLoggedNotFatal)
{
    LogCapture log;
    Canvas canvas(4, 1);
    drawInto(canvas, [](Renderer& r) {
        r.popClip();
        r.endStencil();
        for (int i = 0; i < Canvas::MAX_CLIP_DEPTH + 2; ++i) {
            r.beginStencil(0.5f);
            r.drawSolidRect(translation(0, 0), Size(static_cast<float>(i < 2 ? 2 : 4), 1), kRed);
            r.endStencil();
        }
        r.drawSolidRect(translation(0, 0), Size(4, 1), kRed);
        for (int i = 0; i < Canvas::MAX_CLIP_DEPTH + 2; ++i)
            r.popClip();
        r.drawSolidRect(translation(3, 0), Size(1, 1), kRed);
    });
    EXPECT_EQ("##.#", shown(canvas));
    EXPECT_EQ(3u, log.lines.size());
    EXPECT_EQ(0, canvas.clipState().depth);
}

// A new clip starts from an empty stencil, though only the rows an earlier
// stencil was drawn on are cleared: after a clip of the same level on other
// rows, nested under another, and after the canvas is reset for a new frame.
TEST(ClipTest, EachClipStartsFromAnEmptyStencil)
{
    auto rows = [](const Canvas& canvas) {  // bottom row first, '#' where content shows
        std::string s;
        for (int y = 0; y < canvas.getHeight(); ++y)
            s += canvas.getPixel(0, y).a ? '#' : '.';
        return s;
    };
    auto clipped = [](Renderer& r, float y, float h, bool inverted) {
        r.beginStencil(1.0f, inverted);
        r.drawSolidRect(translation(0, y), Size(2, h), kRed);
        r.endStencil();
        r.drawSolidRect(translation(0, 0), Size(2, 8), kRed);
        r.popClip();
    };
    Canvas canvas(2, 8);
    drawInto(canvas, [&](Renderer& r) { clipped(r, 0, 3, false); });
    EXPECT_EQ("###.....", rows(canvas));

    canvas.clear(Color4B(0, 0, 0, 0));
    drawInto(canvas, [&](Renderer& r) { clipped(r, 5, 2, false); });
    EXPECT_EQ(".....##.", rows(canvas)) << "the first clip's rows 0 to 2 are gone";

    canvas.clear(Color4B(0, 0, 0, 0));
    drawInto(canvas, [&](Renderer& r) {
        // The outer level over rows 3 to 7, the inner one inverted over row 6.
        r.beginStencil(1.0f);
        r.drawSolidRect(translation(0, 3), Size(2, 5), kRed);
        r.endStencil();
        clipped(r, 6, 1, true);
        r.popClip();
    });
    EXPECT_EQ("...###.#", rows(canvas));

    canvas.reset(2, 8);
    drawInto(canvas, [&](Renderer& r) { clipped(r, 7, 1, false); });
    EXPECT_EQ(".......#", rows(canvas));
    canvas.reset(2, 8, Color4B(0, 0, 0, 0));
    drawInto(canvas, [&](Renderer& r) { clipped(r, 0, 0, true); });
    EXPECT_EQ("########", rows(canvas)) << "an inverted clip with an empty stencil shows everything";
}

// A one-colour stencil counts over its whole quad or nowhere, by its alpha.
TEST(ClipTest, ASolidStencilCountsByItsOneAlpha)
{
    struct Case {
        float threshold;
        uint8_t alpha;
        const char* expected;
    } cases[] = {{0.5f, 100, "...."}, {0.3f, 100, ".##."}, {1.0f, 1, ".##."}, {0.0f, 0, "...."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.threshold << " " << int(c.alpha));
        Canvas canvas(4, 1);
        drawInto(canvas, [&](Renderer& r) {
            r.beginStencil(c.threshold);
            r.drawSolidRect(translation(1, 0), Size(2, 1), Color4B(255, 255, 255, c.alpha));
            r.endStencil();
            r.drawSolidRect(translation(0, 0), Size(4, 1), kRed);
            r.popClip();
        });
        EXPECT_EQ(c.expected, shown(canvas));
    }
}
