/*
 * Draws whole frames of the running scene into a Canvas and checks chosen pixels for plain scenes,
 * a stretched design space, shaped transitions, fades and tiles. The fixture opens a 16 x 24
 * window on a red scene; a test then replaces the scene, steps frames to move time on, and calls
 * frame() to draw. Stepping alone draws nothing. A one-second transition takes 60 frames, and the
 * expected positions and colours follow from that.
 */
#include "kiln/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/image/Image.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/Renderer.h"
#include "kiln/render/TransitionPainter.h"

using namespace kiln;
using Kind = TransitionScene::Kind;

namespace {

const Color4B RED(255, 0, 0, 255), BLUE(0, 0, 255, 255);

Scene* filled(const Color4B& color)
{
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(color));
    return scene;
}

// A 16 x 24 window: red screen switching to blue.
class SceneDrawingTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the view is in place before the red scene is built, as
        // its layer is given no size of its own.
        EngineTest::SetUp();
        director()->setView(HeadlessView::create("scene-drawing", 16, 24));
        runScene(filled(RED));
    }
    // Starts the switch and runs it for `frames` frames.
    void switchFor(TransitionScene* transition, int frames)
    {
        director()->replaceScene(transition);
        // One extra frame brings the transition in, so its progress is then frames / 60.
        stepFrames(1 + frames);
    }
    Canvas frame()
    {
        // The canvas starts without a size; renderFrame gives it the window's.
        Canvas canvas;
        SceneRenderer::renderFrame(canvas);
        return canvas;
    }
};

TEST_F(SceneDrawingTest, DrawsTheRunningSceneAtTheWindowsSizeAndOnlyWhenAsked)
{
    stepFrames(5);
    EXPECT_EQ(director()->getRenderer()->getDrawnQuadCount(), 0u);
    Canvas canvas = frame();
    EXPECT_EQ(canvas.getWidth(), 16);
    EXPECT_EQ(canvas.getHeight(), 24);
    EXPECT_EQ(canvas.getPixel(0, 0), RED);
    EXPECT_EQ(canvas.getPixel(15, 23), RED);

    // A design space of half the window is stretched over all of it.
    director()->setDesignResolutionSize(8, 12);
    Scene* half = Scene::create();
    // The window is twice the design size, so a layer 4 wide covers columns 0 to 7 and black
    // begins at 8.
    half->addChild(LayerColor::create(BLUE, 4, 12));
    director()->replaceScene(half);
    stepFrames(1);
    canvas = frame();
    EXPECT_EQ(canvas.getPixel(7, 23), BLUE);
    EXPECT_EQ(canvas.getPixel(8, 0), Color4B(0, 0, 0, 255));  // the window's black ground

    ASSERT_TRUE(screenshot("shots/screen.png"));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(writablePath() + "shots/screen.png"));
    EXPECT_EQ(shot.getWidth(), 16);
    EXPECT_EQ(shot.pixelAt(0, 0)[2], 255);
    EXPECT_EQ(shot.pixelAt(15, 0)[2], 0);
}

// Half-way through (30 of 60 frames), sampled at a few points: 'r' the old
// screen, 'b' the new one.
TEST_F(SceneDrawingTest, TransitionsDrawTheirShapeOverTheirProgress)
{
    struct Sample {
        int x, y;
        char expected;
    };
    // Half-way, the edges lie at x = 8 and y = 12, so samples sit on both sides of them, y
    // counting from the bottom. In the splits the outer bands move one way and the middle band the
    // other.
    struct Case {
        Kind kind;
        std::vector<Sample> samples;
    } cases[] = {
        {Kind::MOVE_IN_RIGHT, {{7, 12, 'r'}, {8, 12, 'b'}}},
        {Kind::MOVE_IN_TOP, {{8, 11, 'r'}, {8, 12, 'b'}}},
        {Kind::MOVE_IN_BOTTOM, {{8, 11, 'b'}, {8, 12, 'r'}}},
        {Kind::PAGE_TURN_FORWARD, {{7, 5, 'r'}, {8, 5, 'b'}}},
        {Kind::PAGE_TURN_BACKWARD, {{7, 5, 'b'}, {8, 5, 'r'}}},
        {Kind::SPLIT_ROWS, {{3, 3, 'r'}, {12, 3, 'b'}, {3, 12, 'b'}, {12, 12, 'r'}, {3, 20, 'r'}, {12, 20, 'b'}}},
        {Kind::SPLIT_COLUMNS, {{2, 6, 'r'}, {2, 18, 'b'}, {8, 6, 'b'}, {8, 18, 'r'}}},
    };
    for (const Case& c : cases) {
        switchFor(TransitionScene::create(c.kind, 1.0f, filled(BLUE)), 30);
        ASSERT_NE(director()->getRunningTransition(), nullptr);
        Canvas canvas = frame();
        for (const Sample& s : c.samples)
            EXPECT_EQ(canvas.getPixel(s.x, s.y), s.expected == 'r' ? RED : BLUE)
                << static_cast<int>(c.kind) << " at " << s.x << "," << s.y;
        // 30 + 31 frames pass the 60 of the transition, so it must be gone and the new scene left
        // running.
        stepFrames(31);
        ASSERT_EQ(director()->getRunningTransition(), nullptr);
        EXPECT_EQ(frame().getPixel(0, 0), BLUE);
        // Each case must start from red again, and one frame puts the scene in place.
        director()->replaceScene(filled(RED));
        stepFrames(1);
    }
}

TEST_F(SceneDrawingTest, FadesGoThroughTheirColour)
{
    // The old scene fades out in the first half and the new one fades in during the second, so at
    // frame 15 of 60 the white is at half strength.
    switchFor(TransitionScene::createFade(1.0f, filled(BLUE), Color3B::WHITE), 15);
    Color4B quarter = frame().getPixel(4, 4);  // red under half white
    EXPECT_EQ(quarter.r, 255);
    EXPECT_NEAR(quarter.g, 128, 1);
    EXPECT_EQ(quarter.g, quarter.b);
    stepFrames(15);
    Color4B middle = frame().getPixel(4, 4);
    // One step of rounding is allowed at full white.
    EXPECT_GE(std::min({middle.r, middle.g, middle.b}), 254);
    stepFrames(15);
    Color4B threeQuarters = frame().getPixel(4, 4);  // blue under half white
    EXPECT_EQ(threeQuarters.b, 255);
    EXPECT_NEAR(threeQuarters.r, 128, 1);
    // 45 + 20 = 65 frames end the fade, so blue is running when the next one starts.
    stepFrames(20);

    switchFor(TransitionScene::createFade(1.0f, filled(RED), Color3B::BLACK), 15);
    Color4B dark = frame().getPixel(4, 4);  // blue under half black
    EXPECT_NEAR(dark.b, 127, 1);
    // Red at 0 shows that the new scene does not shine through during the first half.
    EXPECT_EQ(dark.r, 0);
}

TEST_F(SceneDrawingTest, TilesTurnOffInAFixedShuffledOrder)
{
    const std::vector<int> order = TransitionPainter::tileOrder(96);
    EXPECT_EQ(order, TransitionPainter::tileOrder(96));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the order must be exactly 0 to 95, so no tile is missing or turned twice.
    for (int i = 0; i < 96; ++i)
        ASSERT_EQ(sorted[i], i);
    EXPECT_NE(order, sorted);

    // 8 x 12 tiles of 2 x 2 pixels: half of them out at half time.
    switchFor(TransitionScene::create(Kind::TURN_OFF_TILES, 1.0f, filled(BLUE)), 30);
    Canvas canvas = frame();
    int blue = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            blue += canvas.getPixel(x, y) == BLUE;
    // Half of the 96 tiles, at 4 pixels each, makes 192 blue pixels.
    EXPECT_EQ(blue, 48 * 4);
    const int first = order[0];
    // Tiles are numbered along rows of 8: tile 13 is column 5, row 1, and starts at pixel (10, 2).
    EXPECT_EQ(canvas.getPixel(first % 8 * 2, first / 8 * 2), BLUE);
    // The last tile in the order is still standing at half time.
    EXPECT_EQ(canvas.getPixel(order[95] % 8 * 2, order[95] / 8 * 2), RED);
}

}  // namespace
