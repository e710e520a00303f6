/*
 * Runs the Liquid action on a NodeGrid and compares rendered pixels with the same children drawn
 * undistorted. The fixture places a Pattern inside the grid and stores a reference drawing before
 * an action has run. Tests then advance time and draw again, expecting a difference during a wave
 * and equality once it has ended or been stopped. The last test makes the same comparison through
 * screenshots of the window.
 */
#include <gtest/gtest.h>

#include "../labels/DrawNode.h"
#include "EngineTest.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/grid/Grid.h"
#include "kiln/image/Image.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/node/Scene.h"
#include "kiln/render/Renderer.h"

using namespace kiln;
using labeltest::drawNode;

namespace {

// A 64 x 64 picture whose every texel differs from its neighbours, so any
// displacement shows in the pixels.
class Pattern : public Node {
public:
    static Pattern* create()
    {
        auto* node = new Pattern();
        node->init();
        node->autorelease();
        return node;
    }
    bool init() override
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t((x * 7 + y * 13) & 255), 255});
        // The RefPtr adds its own reference, so the one from new is given back and the RefPtr is
        // left as sole owner.
        _texture = RefPtr<Texture2D>(new Texture2D());
        _texture->release();
        _texture->initWithData(rgba.data(), 64, 64, true);
        setContentSize(Size(64, 64));
        return true;
    }
    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color) override
    {
        renderer->drawTexture(_texture.get(), Rect(0, 0, 64, 64), transform, getContentSize(),
                              Color4B(color, opacity));
    }

private:
    RefPtr<Texture2D> _texture;
};

class LiquidTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        grid = NodeGrid::create();
        grid->setPosition(8, 8);
        Pattern* picture = Pattern::create();
        picture->setPosition(4, 2);
        grid->addChild(picture);
        scene->addChild(grid);
        runScene(scene);
        // This has to be drawn before a test starts an action, because later drawings are compared
        // with it.
        plain = drawNode(grid, 80, 80).rgba;
    }

    std::vector<uint8_t> drawn() { return drawNode(grid, 80, 80).rgba; }

    NodeGrid* grid = nullptr;
    std::vector<uint8_t> plain;  // the children drawn directly
};

}  // namespace

TEST_F(LiquidTest, AnUndistortedGridDrawsTheSamePixelsAsThePlainChildren)
{
    EXPECT_EQ(Rect(4, 2, 64, 64), grid->getCaptureRect());
    // A still wave: captured off-screen and drawn back through the grid's
    // cells, pixel for pixel what the children draw directly.
    grid->runAction(Liquid::create(1.0f, Size(10, 10), 1, 0));
    stepFrames(2);
    // Without this check the pixels could match simply because the grid was bypassed.
    ASSERT_TRUE(grid->getGrid() && grid->getGrid()->isActive());
    EXPECT_EQ(plain, drawn());
}

TEST_F(LiquidTest, WavesMidWayAndIsWholeAgainWhenDoneOrStopped)
{
    grid->runAction(Liquid::create(1.0f, Size(10, 10), 2, 5));
    runFor(0.4f);
    ASSERT_NE(nullptr, grid->getGrid());
    EXPECT_TRUE(grid->getGrid()->isActive());
    EXPECT_TRUE(grid->getGrid()->isDistorted());
    EXPECT_EQ(0, grid->getGrid()->getOffset(0, 5).x);  // the border stays put
    std::vector<uint8_t> midWay = drawn();
    EXPECT_NE(plain, midWay);
    // The outline is kept: nothing drawn outside the picture's box.
    labeltest::Pixels p = drawNode(grid, 80, 80);
    labeltest::InkBox ink = labeltest::inkBox(80, 80, [&p](int x, int y) { return p.alpha(x, y); });
    // Grid at 8 plus picture at 4 puts the left edge at 12, and 64 columns end at 75.
    EXPECT_EQ(12, ink.minX);
    EXPECT_EQ(75, ink.maxX);

    // 0.4 s and 0.7 s make 1.1 s, past the duration of 1 s. The grid object is still there
    // afterwards, but inactive.
    runFor(0.7f);  // past the end
    EXPECT_EQ(0u, grid->getNumberOfRunningActions());
    EXPECT_FALSE(grid->getGrid()->isActive());
    EXPECT_FALSE(grid->getGrid()->isDistorted());
    EXPECT_EQ(plain, drawn());

    grid->runAction(Liquid::create(3.0f, Size(10, 10), 8, 5));
    runFor(0.5f);
    EXPECT_NE(plain, drawn());
    // Stopping early, 0.5 s into 3 s, must undo the distortion at once: no frame is stepped before
    // the next drawing.
    grid->stopAllActions();
    EXPECT_EQ(plain, drawn());
}

TEST_F(LiquidTest, PausesWithItsNodeAndRepeatsForever)
{
    grid->runAction(RepeatForever::create(Liquid::create(1.0f, Size(10, 10), 2, 3)));
    runFor(0.3f);
    // An inner grid point, free to move, unlike the border point checked above, whose x offset
    // stays 0.
    const Vec2 held = grid->getGrid()->getOffset(3, 4);
    grid->pause();
    runFor(0.5f);
    EXPECT_EQ(held, grid->getGrid()->getOffset(3, 4));
    grid->resume();
    runFor(2.45f);  // well into the fourth run
    EXPECT_TRUE(grid->getGrid()->isActive());
    EXPECT_NE(held, grid->getGrid()->getOffset(3, 4));
    EXPECT_NE(plain, drawn());
    grid->stopAllActions();
    EXPECT_EQ(plain, drawn());
}

TEST_F(LiquidTest, OnAPlainNodeItDoesNothing)
{
    Node* other = Node::create();
    grid->getParent()->addChild(other);
    // The node has no grid to distort, so the action just runs out its 0.5 s and is removed.
    other->runAction(Liquid::create(0.5f, Size(4, 4), 1, 5));
    runFor(1.0f);
    EXPECT_EQ(0u, other->getNumberOfRunningActions());
}

TEST_F(LiquidTest, TheWindowShowsTheWaveAndThenThePlainPictureAgain)
{
    // The lambda returns a value, so it uses EXPECT; a fatal ASSERT needs a function returning
    // void.
    auto window = [this](const char* name) {
        EXPECT_TRUE(screenshot(name));
        Image image;
        EXPECT_TRUE(image.initWithImageFile(writablePath() + name));
        return std::vector<uint8_t>(image.getData(), image.getData() + image.getDataLen());
    };
    const std::vector<uint8_t> before = window("before.png");
    grid->runAction(Liquid::create(1.0f, Size(10, 10), 2, 5));
    runFor(0.3f);
    EXPECT_NE(before, window("waving.png"));
    grid->stopAllActions();
    EXPECT_EQ(before, window("after.png"));
}
