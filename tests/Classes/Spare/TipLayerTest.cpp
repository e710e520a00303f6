// The tip pop-up: where the frame waits, stands and slides, when the layer
// goes, and the touches it swallows meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "../ScreenTest.h"
#include "BWVisibleRect.h"
#include "GameDefine.h"
#include "Spare/TipLayer.h"
#include "kiln/base/RefPtr.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Shows a tip over a counting screen and follows it frame by frame until it removes itself. Until
// showTip is called the frame waits off its place and no timer runs. After the call the layer
// leaves its parent by itself, later when the frame slides in than when it stands at once. While
// it is there touchesBelow stays at 0, and that is how the swallowing is measured.
constexpr float kFrame = 1 / 60.0f;

class TipLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        // A screen below that counts the touches it gets.
        Node* screen = Node::create();
        // The screen goes into the scene before the tip does, so the tip lies above it and is
        // asked first about a touch.
        scene->addChild(screen);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        runScene(scene);
        tip = TipLayer::create();
        scene->addChild(tip.get());
    }

    // Turns a layout position into the one expected on screen by adding the design offset, so the
    // checks do not depend on the size of that offset.
    Vec2 layoutPoint(float x, float y) const { return Vec2(x, y) + BWVisibleRect::getDesignOffset(); }

    Scene* scene = nullptr;
    // Held: looked at after it has removed itself.
    RefPtr<TipLayer> tip;
    int touchesBelow = 0;
};

TEST_F(TipLayerTest, ATipNeverShownWaitsDimmedAndSwallowingForGood)
{
    EXPECT_EQ(tip->frameSprite->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(480 - visibleSize.width, 200));
    EXPECT_EQ(tip->tipLabel->getParent(), tip->frameSprite);
    EXPECT_EQ(tip->tipLabel->getPosition(), Vec2(480, 155));
    EXPECT_EQ(tip->tipLabel->getDimensions(), Size(335, 175));
    EXPECT_EQ(tip->tipLabel->getFontSize(), 30);
    EXPECT_EQ(tip->tipLabel->getTextColor(), Color4B(230, 56, 154, 255));
    EXPECT_EQ(tip->tipLabel->getString(), "");

    // A full minute shows that nothing counts down before showTip.
    runFor(60.0f);
    tap(320, 480);
    tap(10, 10);
    EXPECT_EQ(tip->getParent(), scene);
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(480 - visibleSize.width, 200));
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(TipLayerTest, WithoutAnimationItStandsAtOnceAndGoesAfterThreeAndAHalfSeconds)
{
    tip->showTip("Stir slowly!", false);
    EXPECT_EQ(tip->tipLabel->getString(), "Stir slowly!");
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(110, 320));
    tap(320, 480);
    // The three frames held back cover those the tap uses and the last one, stepped separately
    // below.
    runFor(3.5f - 3 * kFrame);
    EXPECT_EQ(tip->getParent(), scene);
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(110, 320));
    runFor(kFrame);
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_EQ(touchesBelow, 0);
    tap(320, 480);
    // The same tap now gets through, so it was the tip that held back the earlier one.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(TipLayerTest, WithAnimationItSlidesInOvershootsRestsAndGoesAfterFourAndAHalfSeconds)
{
    tip->showTip("Bake it!", true);
    const Vec2 rest = layoutPoint(110, 320);
    // The start is one visible width to the left of the resting place, already at the final
    // height.
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(110 - visibleSize.width, 320));
    runFor(0.5f);
    // Half a second later the frame has not moved: the slide begins after a wait.
    EXPECT_EQ(tip->frameSprite->getPosition(), layoutPoint(110 - visibleSize.width, 320));

    // Starts below any real position, so the first frame replaces it.
    float furthest = -1e9f;
    for (int frame = 0; frame < framesFor(3.0f); ++frame) {
        stepFrames(1);
        furthest = std::max(furthest, tip->frameSprite->getPositionX());
    }
    EXPECT_GT(furthest, rest.x + 5);  // past its place, then back
    EXPECT_NEAR(tip->frameSprite->getPositionX(), rest.x, 1e-3);
    EXPECT_EQ(tip->frameSprite->getPositionY(), rest.y);

    // 0.5 + 3.0 + 1.0 s less one frame stops just short of 4.5 s.
    runFor(1.0f - kFrame);
    EXPECT_EQ(tip->getParent(), scene);
    runFor(kFrame);  // 4.5 s
    EXPECT_EQ(tip->getParent(), nullptr);
}

}  // namespace
