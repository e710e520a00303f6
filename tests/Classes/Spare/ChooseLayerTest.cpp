// The blender chooser: two items fly in, the first tap chooses, and the dim
// overlay keeps every touch from the screen below.
#include <gtest/gtest.h>

#include <vector>

#include "BWVisibleRect.h"
#include "GameDefine.h"
#include "Spare/ChooseLayer.h"
#include "SpareTest.h"
#include "Unit/LockItem.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/base/RefPtr.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Opens the blender chooser over a scene whose layer counts the touches that get past it, and
// follows the overlay from the items' flight to its removal. SetUp prepares the wide screen first,
// then the scene, the counting listener and the chooser on top. The tests then advance time in
// exact steps, since an item can be tapped only after its arrival, and a choice is reported only
// after a delay.
class ChooseLayerTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        // A screen 800 wide: the layout box sits 80 points in.
        director()->setView(HeadlessView::create("bakewise-test", 800, 960));
        BWVisibleRect::setupVisibleRect(640, 960);
        visibleSize = director()->getVisibleSize();
        startScene();
        // What lies under the overlay counts the touches that reach it.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++reachedBelow;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        chooser = ChooseLayer::create();
        chooser->chooseCallback = [this](int tag) { chosen.push_back(tag); };
        layer->addChild(chooser);
        chooser->retain();
    }
    void TearDown() override
    {
        chooser->release();
        SpareTest::TearDown();
    }
    LockItem* item(int tag) const { return dynamic_cast<LockItem*>(chooser->getChildByTag(tag)); }
    void tapAt(const Vec2& point) { tap(point.x, point.y); }

    ChooseLayer* chooser = nullptr;
    std::vector<int> chosen;
    int reachedBelow = 0;
};

TEST_F(ChooseLayerTest, TheItemsFlyInAndBecomeTouchableAsTheyArrive)
{
    ASSERT_EQ(BWVisibleRect::getDesignOffset(), Vec2(80, 0));
    chooser->showChooseBlender();
    EXPECT_EQ(countEffect("sound/pop_up.mp3"), 1);
    ASSERT_NE(item(0), nullptr);
    ASSERT_NE(item(1), nullptr);
    // The resting place is 200 in the layout plus the 80 offset, so 280; the start lies 800
    // further right, at 1080.
    EXPECT_EQ(item(0)->getPosition(), Vec2(200 + 80 + 800, 480));  // one visible width to the right
    EXPECT_FLOAT_EQ(item(1)->getScale(), 1.2f);
    EXPECT_TRUE(shows(item(1)->getContentSprite(), "tip/btn_blender1.png"));

    runFor(1.2f);
    tapAt(item(0)->getPosition());  // on the moving item, before its arrival
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(item(0)->getItemTouchEnable());

    // The tap has used two frames, which are taken off here so that the clock stands at 1.5 s.
    // Item 0 has then just arrived, while item 1 needs up to 0.3 s more.
    runFor(1.5f - 1.2f - 2 / 60.0f);
    EXPECT_TRUE(item(0)->getItemTouchEnable());
    EXPECT_FALSE(item(1)->getItemTouchEnable());
    EXPECT_EQ(item(0)->getPosition(), Vec2(280, 480));
    runFor(0.3f);
    EXPECT_TRUE(item(1)->getItemTouchEnable());
    EXPECT_EQ(item(1)->getPosition(), Vec2(520, 480));
}

TEST_F(ChooseLayerTest, TheFirstTapChoosesAndTheOverlayLeavesAMomentLater)
{
    chooser->showChooseBlender();
    // Both items have arrived by 1.8 s, so at 2.0 s either can be tapped.
    runFor(2.0f);
    clearSounds();
    tapAt(item(1)->getPosition());
    EXPECT_TRUE(chooser->isChosen());
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    bool sparkles = false;
    for (Node* child : item(1)->getChildren())
        sparkles = sparkles || dynamic_cast<ParticleSystem*>(child);
    EXPECT_TRUE(sparkles);
    tapAt(item(0)->getPosition());  // too late: ignored
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    // The choice is already fixed, but the callback has not been told yet.
    EXPECT_TRUE(chosen.empty());

    // Counted from the choice, the wait is 0.8 s; the ignored second tap already took two frames
    // of it.
    runFor(0.8f - 2 / 60.0f);
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(chooser->getParent(), nullptr);
    // Another second shows that the callback is not repeated after the removal.
    runFor(1.0f);
    EXPECT_EQ(chosen, std::vector<int>{1});

    // Without a callback the overlay still goes.
    RefPtr<ChooseLayer> silent = ChooseLayer::create();  // kept, to see it gone
    layer->addChild(silent.get());
    silent->showChooseBlender();
    runFor(2.0f);
    tapAt(Vec2(280, 480));
    runFor(1.0f);
    EXPECT_EQ(silent->getParent(), nullptr);
    EXPECT_EQ(reachedBelow, 0);
}

TEST_F(ChooseLayerTest, TouchesOnTheDimAreaReachNothingBelowAndCloseNothing)
{
    chooser->showChooseBlender();
    runFor(2.0f);
    tapAt(Vec2(400, 150));
    // With x at 20 this point is left of the layout box, which begins at 80, so the overlay has to
    // cover the side margins too.
    tapAt(Vec2(20, 900));
    EXPECT_EQ(reachedBelow, 0);
    EXPECT_FALSE(chooser->isChosen());
    // This is longer than the 0.8 s a choice needs to remove the overlay, so a wrongly started
    // removal would show.
    runFor(1.0f);
    EXPECT_NE(chooser->getParent(), nullptr);
}

}  // namespace
