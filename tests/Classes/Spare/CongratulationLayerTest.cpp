// The award overlay, second by second: bar, cheer, trophy, glow, title,
// ribbon, removal, on a tall and on a wide screen, swallowing every touch
// until it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "BWVisibleRect.h"
#include "GameDefine.h"
#include "Spare/CongratulationLayer.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/base/RefPtr.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

constexpr float kFrame = 1 / 60.0f;

Node* childShowing(Node* parent, const std::string& picture)
{
    for (Node* child : parent->getChildren())
        if (child->getDescriptionPicture() == picture)
            return child;
    return nullptr;
}

class CongratulationLayerTest : public ScreenTest {
protected:
    // A screen of that many pixels, adapted as start-up does.
    void useScreen(float width, float height)
    {
        director()->setView(HeadlessView::create("bakewise-test", width, height));
        BWVisibleRect::reset();
        BWVisibleRect::setupVisibleRect(640, 960);
        visibleSize = director()->getVisibleSize();
    }

    void start()
    {
        scene = Scene::create();
        runScene(scene);
        overlay = CongratulationLayer::create();
    }

    void checkStages(float width, float height);
    Node* piece(const std::string& name) { return childShowing(overlay.get(), "content/award/" + name); }

    Scene* scene = nullptr;
    // Held: it waits off the stage for a while first.
    RefPtr<CongratulationLayer> overlay;
};

// Second by second from the overlay's entry, on a screen of that size.
void CongratulationLayerTest::checkStages(float width, float height)
{
    useScreen(width, height);
    const Vec2 offset = BWVisibleRect::getDesignOffset();
    start();
    Node* bar = piece("bar.png");
    Node* trophy = piece("trophy0.png");
    Node* glow = piece("light.png");
    Node* title = piece("text_c.png");
    ASSERT_TRUE(bar && trophy && glow && title);
    EXPECT_EQ(trophy->getPosition(), Vec2(480, 200) + offset);
    EXPECT_EQ(title->getPosition(), Vec2(480, visibleSize.height + 450) + offset);

    // Nothing runs until the overlay is on the stage.
    runFor(1.0f);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(countEffect("sound/congratulations.mp3"), 0);
    scene->addChild(overlay.get());

    runFor(0.1f - kFrame);
    EXPECT_EQ(countEffect("sound/congratulations.mp3"), 0);
    runFor(kFrame);  // 0.1 s: the bar is up
    EXPECT_EQ(bar->getScaleX(), 1.0f);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(countEffect("sound/congratulations.mp3"), 1);
    EXPECT_EQ(trophy->getOpacity(), 0);

    runFor(0.5f);  // 0.6 s: the trophy is up; the glow has not begun
    EXPECT_EQ(trophy->getScale(), 1.0f);
    EXPECT_EQ(trophy->getOpacity(), 255);
    EXPECT_EQ(glow->getOpacity(), 0);
    runFor(0.5f);
    EXPECT_EQ(glow->getOpacity(), 255);
    runFor(0.5f);
    EXPECT_EQ(glow->getOpacity(), 180);
    EXPECT_EQ(piece("ribbon.png"), nullptr);

    runFor(1.0f - kFrame);
    EXPECT_GT(title->getPositionY(), 450 + offset.y);
    runFor(kFrame);  // 2.6 s: the title has landed, the ribbon is out
    EXPECT_EQ(title->getPosition(), Vec2(480, 450) + offset);
    Node* ribbon = piece("ribbon.png");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->getPosition(), Vec2(480, 350) + offset);
    Node* confetti = nullptr;
    for (Node* child : overlay->getChildren())
        if (dynamic_cast<ParticleSystemQuad*>(child))
            confetti = child;
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->getPosition(), Vec2(500, 450) + offset);

    // Two poses, switching every 0.3 s (18 frames), and nothing in between.
    std::vector<int> switches;
    float pose = ribbon->getScaleX();
    for (int frame = 1; frame <= 80; ++frame) {
        stepFrames(1);
        EXPECT_TRUE(ribbon->getScaleX() == 1.0f || ribbon->getScaleX() == -1.0f) << frame;
        EXPECT_EQ(ribbon->getScaleY(), ribbon->getScaleX()) << frame;
        if (ribbon->getScaleX() != pose)
            switches.push_back(frame);
        pose = ribbon->getScaleX();
    }
    ASSERT_EQ(switches.size(), 5u);
    EXPECT_EQ(switches[0], 1);  // mirrored first
    for (size_t i = 2; i < switches.size(); ++i)
        EXPECT_EQ(switches[i] - switches[i - 1], 18);
    EXPECT_EQ(countEffect("sound/congratulations.mp3"), 1);

    runFor(3.0f - 80 * kFrame - kFrame);
    EXPECT_EQ(overlay->getParent(), scene);
    runFor(kFrame);  // 5.6 s
    EXPECT_EQ(overlay->getParent(), nullptr);
}

TEST_F(CongratulationLayerTest, StagesFollowOneAnotherOnATallScreen) { checkStages(640, 1136); }

TEST_F(CongratulationLayerTest, StagesFollowOneAnotherOnAWideScreen) { checkStages(1280, 960); }

TEST_F(CongratulationLayerTest, EveryTouchIsSwallowedUntilItRemovesItself)
{
    start();
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    Node* screen = Node::create();
    scene->addChild(screen);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    scene->addChild(overlay.get());

    for (Vec2 at : {Vec2(480, 200), Vec2(5, 5), Vec2(630, 950)})
        tap(at.x, at.y);
    runFor(5.0f);
    tap(100, 700);
    EXPECT_EQ(below, 0);

    runFor(0.6f);
    ASSERT_EQ(overlay->getParent(), nullptr);
    tap(100, 700);
    EXPECT_EQ(below, 1);
}

}  // namespace
