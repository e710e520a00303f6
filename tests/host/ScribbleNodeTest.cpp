#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostTest.h"
#include "ScribbleNode.h"
#include "kiln/image/Image.h"
#include "kiln/node/Scene.h"

using kiln::Vec2;

namespace {

// A solid block that draws itself (a stand-in for a sprite).
class Block : public kiln::Node {
public:
    static Block* make(kiln::Color4B color, float w, float h)
    {
        auto* b = new Block();
        b->init();
        b->autorelease();
        b->_fill = color;
        b->setContentSize(kiln::Size(w, h));
        return b;
    }
    void draw(kiln::Renderer* renderer, const kiln::AffineTransform& transform, uint8_t, const kiln::Color3B&) override
    {
        renderer->drawSolidRect(transform, getContentSize(), _fill);
    }

private:
    kiln::Color4B _fill;
};

class ScribbleNodeTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        brush = writePicture("brush.png", 8, 8, {0, 0, 0, 255});
        softBrush = writePicture("soft.png", 8, 8, {0, 0, 0, 128});
        target = writePicture("target.png", 64, 32, {255, 0, 0, 255});
        kiln::Scene* scene = kiln::Scene::create();
        runScene(scene);
        canvas = ScribbleNode::create(kiln::Size(64, 32));
        canvas->setPosition(100, 100);  // centred: its lower-left is at (68, 84)
        scene->addChild(canvas);
    }
    std::string writePicture(const std::string& name, int w, int h, kiln::Color4B fill)
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), {fill.r, fill.g, fill.b, fill.a});
        kiln::Image image;
        image.initWithRawData(rgba.data(), w, h);
        std::string path = writablePath() + name;
        EXPECT_TRUE(image.saveToPNG(path));
        return path;
    }
    kiln::Color4B at(int x, int y) { return canvas->getCanvas().getCanvas().getPixel(x, y); }
    // Canvas pixels with alpha, as a set of columns and rows covered.
    int coveredCount()
    {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                n += at(x, y).a > 0;
        return n;
    }

    std::string brush, softBrush, target;
    ScribbleNode* canvas = nullptr;
};

TEST_F(ScribbleNodeTest, OneStampCopiesTheTargetUnderTheBrush)
{
    canvas->useBrush(brush, 0, 1.0f);
    canvas->useTarget(target);
    canvas->paint(Vec2(68 + 20, 84 + 10));  // canvas point (20, 10)
    EXPECT_EQ(canvas->getStampCount(), 1u);
    // The brush covers [16, 24) x [6, 14) of the canvas, in the target's red.
    EXPECT_EQ(at(16, 6), kiln::Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(23, 13), kiln::Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(15, 6).a, 0);
    EXPECT_EQ(at(24, 13).a, 0);
    EXPECT_EQ(at(16, 14).a, 0);
    EXPECT_EQ(coveredCount(), 64);

    // The brush's alpha is the mask.
    canvas->clear();
    canvas->useBrush(softBrush, 0, 1.0f);
    canvas->paint(Vec2(68 + 20, 84 + 10));
    EXPECT_NEAR(at(20, 10).a, 128, 1);
    EXPECT_NEAR(at(20, 10).r, 128, 1);  // premultiplied red
}

TEST_F(ScribbleNodeTest, StrokeStampsEveryQuarterBrushWidth)
{
    canvas->useBrush(brush, 0, 1.0f);
    canvas->useTarget(target);
    ASSERT_FLOAT_EQ(canvas->getBrushWidth(), 8.0f);
    const Vec2 from(68 + 10, 84 + 16), to(68 + 26, 84 + 16);
    canvas->paint(from);
    canvas->paint(to, from);
    // 16 pixels at 2 apiece: 8 stamps, ending on the current point.
    const std::vector<Vec2>& stamps = canvas->getLastStamps();
    ASSERT_EQ(stamps.size(), 8u);
    for (size_t k = 0; k < stamps.size(); ++k) {
        EXPECT_NEAR(stamps[k].x, 10 + 2.0f * (k + 1), 1e-4f);
        EXPECT_NEAR(stamps[k].y, 16, 1e-4f);
    }
    EXPECT_EQ(canvas->getStampCount(), 9u);
    // A solid band from x 6 to 29 and y 12 to 19.
    EXPECT_EQ(coveredCount(), 24 * 8);
    EXPECT_EQ(at(6, 12).a, 255);
    EXPECT_EQ(at(29, 19).a, 255);

    // A short move still stamps once; an uneven one no further apart than s.
    canvas->paint(Vec2(to.x + 0.5f, to.y), to);
    EXPECT_EQ(canvas->getLastStamps().size(), 1u);
    canvas->paint(Vec2(to.x, to.y - 5), to);
    ASSERT_EQ(canvas->getLastStamps().size(), 3u);
    EXPECT_NEAR(canvas->getLastStamps()[0].y, 16 - 5.0f / 3, 1e-4f);
}

TEST_F(ScribbleNodeTest, HiddenTargetNodeIsRevealedWhereItLiesOnTheCanvas)
{
    canvas->useBrush(brush, 0, 1.0f);
    // A green 32 x 32 block on the canvas's right half, hidden.
    Block* block = Block::make(kiln::Color4B(0, 255, 0, 255), 32, 32);
    block->setPosition(32, 0);
    block->setVisible(false);
    canvas->useTarget(block);
    canvas->paint(Vec2(68 + 32, 84 + 16));  // brush straddles the block's left edge
    EXPECT_EQ(at(28, 16).a, 0);
    EXPECT_EQ(at(31, 16).a, 0);
    EXPECT_EQ(at(32, 16), kiln::Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(35, 16), kiln::Color4B(0, 255, 0, 255));
    EXPECT_FALSE(block->isVisible());
}

TEST_F(ScribbleNodeTest, MissingPicturesPaintNothing)
{
    canvas->useBrush("no/such/brush.png", 0, 1.0f);
    canvas->useTarget(target);
    canvas->paint(Vec2(100, 100));
    EXPECT_EQ(canvas->getStampCount(), 0u);
    EXPECT_EQ(coveredCount(), 0);
}

}  // namespace
