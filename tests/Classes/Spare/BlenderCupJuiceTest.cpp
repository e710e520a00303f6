// The blender jug's juice: the level, filling under a stream, a change of
// juice, the pour, the finished look and the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "Depends/Utils/PolygonHelp.h"
#include "Spare/BlenderCup.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/image/Image.h"
#include "kiln/node/Layer.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

class BlenderCupJuiceTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        // Loaded before the jug is created, because a jug with physics takes its wall shapes from
        // these polygons.
        PolygonHelp::getInstance()->loadFile("config/polygon.plist");
        startScene();
        cup = BlenderCup::create(true);
        cup->setPosition(320, 480);
        layer->addChild(cup);
        cup->initWithIndex(0);
        // The juice (300 high) stands on its bottom edge, 150 below the centre.
        base = Vec2(0, -150);
    }
    // Matches direct children by name and keeps their order, which lets a test tell which of
    // several streams was removed.
    std::vector<Node*> streams() const
    {
        std::vector<Node*> found;
        for (Node* child : cup->getChildren())
            if (child->getName() == "juice_stream")
                found.push_back(child);
        return found;
    }

    BlenderCup* cup = nullptr;
    Vec2 base;
};

// One request to setWaterPercent: the percent asked for, the percent kept, the resulting level in
// points, and whether a bubble in the clip survives.
struct LevelCase {
    int asked;
    int percent;
    float level;
    bool bubbleStays;
};

// The juice is 300 high, so 50 percent is a level of 150 and 150 percent is cut to 100. Asking for
// 0 or -5 gives the same empty level, but only the negative request removes the bubble.
TEST_F(BlenderCupJuiceTest, TheLevelIsClampedAndBelowZeroTheBubbleGoes)
{
    EXPECT_EQ(cup->getWaterBasePosition(), base);
    EXPECT_EQ(cup->getWaterLevel(), 300);
    const LevelCase cases[] = {
        {150, 100, 300, true},
        {50, 50, 150, true},
        {0, 0, 0, true},
        {-5, 0, 0, false},
    };
    for (const LevelCase& c : cases) {
        Node* bubble = Node::create();
        cup->getWaterClip()->addChild(bubble, 0, "bubble");
        // Hidden by hand, so the visibility check below proves that setting the level shows the
        // juice again.
        cup->getWaterBackSprite()->setVisible(false);
        cup->setWaterPercent(c.asked);
        EXPECT_EQ(cup->getPercent(), c.percent) << c.asked;
        EXPECT_EQ(cup->getWaterLevel(), c.level) << c.asked;
        // The sprites sink by the missing height: at level 150 the y is -150 + (150 - 300) = -300.
        Vec2 at = base + Vec2(0, c.level - 300);
        EXPECT_EQ(cup->getWaterBackSprite()->getPosition(), at) << c.asked;
        EXPECT_EQ(cup->getWaterFrontSprite()->getPosition(), at) << c.asked;
        EXPECT_TRUE(cup->getWaterBackSprite()->isVisible()) << c.asked;
        EXPECT_EQ(bubble->getParent() != nullptr, c.bubbleStays) << c.asked;
        // Clears away a bubble that survived, so the next case starts with just its own.
        bubble->removeFromParent();
    }
}

TEST_F(BlenderCupJuiceTest, FillingAddsItsSpeedEachFrameKicksTheIceAndStopsWhenFull)
{
    cup->addIces(0, 2);
    cup->setWaterPercent(0);
    // Drops the lines logged during the set-up, so the percent lines counted below come from
    // filling alone.
    clearLog();
    cup->addWater(5);
    EXPECT_EQ(cup->getAddSpeed(), 5);
    PhysicsBody* ice = cup->getIces()[0]->getPhysicsBody();
    std::vector<int> percents;
    std::vector<int> kicked;
    for (int frame = 1; frame <= 60; ++frame) {
        Vec2 before = ice->getVelocity();
        stepFrames(1);
        percents.push_back(cup->getPercent());
        if (ice->getVelocity() != before) {
            kicked.push_back(cup->getPercent());
            // Mass times the change in velocity is the impulse, here 25000 straight up for each
            // kick.
            EXPECT_NEAR((ice->getVelocity().y - before.y) * ice->getMass(), 25000, 1);
        }
    }
    // Each frame adds 5 of 300 points and the percent is cut to a whole number: 5 / 300 is 1.67
    // and gives 1, 10 / 300 gives 3, 20 / 300 gives 6, and 30 / 300 is exactly 10.
    EXPECT_EQ(std::vector<int>(percents.begin(), percents.begin() + 6), (std::vector<int>{1, 3, 5, 6, 8, 10}));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(cup->getWaterLevel(), 300);
    EXPECT_EQ(cup->getWaterBackSprite()->getPosition(), base);
    // Ten percent is 30 points, or six frames, so a kick comes each time the percent lands on a
    // multiple of ten.
    EXPECT_EQ(kicked, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // std::count compares whole lines, so the line for 1 is not confused with those for 10 or 100.
    EXPECT_EQ(std::count(logged().begin(), logged().end(), "====percent===1"), 1);
    EXPECT_EQ(std::count(logged().begin(), logged().end(), "====percent===100"), 1);
    EXPECT_FALSE(cup->isUpdateScheduled());
    EXPECT_EQ(streams().size(), 1u);  // the stream stays until pauseAddWater

    // Draining runs the other way and stops at empty.
    cup->addWater(-5);
    // At 5 points a frame, the 60 frames of this second are just enough to drain the 300 points.
    runFor(1.0f);
    EXPECT_EQ(cup->getPercent(), 0);
    EXPECT_EQ(cup->getWaterLevel(), 0);
    EXPECT_FALSE(cup->isUpdateScheduled());
}

TEST_F(BlenderCupJuiceTest, EachResumeAddsAStreamAndAPauseTakesOneAway)
{
    cup->setStreamPoint(Vec2(-40, 260));
    cup->resumeAddWater();
    cup->resumeAddWater();
    std::vector<Node*> both = streams();
    ASSERT_EQ(both.size(), 2u);
    Node* stream = both[0];
    EXPECT_EQ(stream->getPosition(), Vec2(-40, 260));
    // Anchored at the middle of its top edge, the stream hangs down from the stream point.
    EXPECT_EQ(stream->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(stream->getLocalZOrder(), 0);
    stepFrames(1);
    EXPECT_TRUE(shows(stream, "machine/juice_animation/1_1.png"));
    runFor(0.2f);
    EXPECT_TRUE(shows(stream, "machine/juice_animation/1_2.png"));

    cup->pauseAddWater();
    EXPECT_FALSE(cup->isUpdateScheduled());
    std::vector<Node*> left = streams();
    ASSERT_EQ(left.size(), 1u);
    // The pause takes the older stream; the removed one is not touched again, as it may be gone.
    EXPECT_EQ(left[0], both[1]);
}

TEST_F(BlenderCupJuiceTest, AChangeOfJuiceLeavesAFaintCopyOfTheOld)
{
    size_t children = cup->getWaterClip()->getChildrenCount();
    // Asking for the juice already shown must not leave a copy behind.
    cup->updateWater(0);
    EXPECT_EQ(cup->getWaterClip()->getChildrenCount(), children);

    cup->setWaterPercent(50);
    Sprite* back = cup->getWaterBackSprite();
    // Remembered before the change, since the back sprite is about to show another picture.
    Texture2D* old = back->getTexture();
    cup->updateWater(1);
    EXPECT_EQ(cup->getWaterIndex(), 1);
    // Pictures are numbered from one, so juice index 1 shows 2.png.
    EXPECT_TRUE(shows(back, "cup_juice_down/2.png"));
    EXPECT_TRUE(shows(cup->getWaterFrontSprite(), "cup_juice_on/1.png"));  // the front is kept
    ASSERT_EQ(cup->getWaterClip()->getChildrenCount(), children + 1);
    Sprite* copy = nullptr;
    for (Node* child : cup->getWaterClip()->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(child))
            copy = s;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), old);
    EXPECT_EQ(copy->getPosition(), back->getPosition());
    EXPECT_EQ(copy->getAnchorPoint(), back->getAnchorPoint());
    runFor(2.0f);
    // The copy fades to 50 and stops there; a second later it is still in the clip.
    EXPECT_EQ(copy->getOpacity(), 50);
    runFor(1.0f);
    EXPECT_NE(copy->getParent(), nullptr);
}

// A juice level in points and the height at which the soda child should then stand, in the jug's
// space.
struct SodaCase {
    float level;
    float y;
};

TEST_F(BlenderCupJuiceTest, TheSodaChildFollowsTheSurfaceInThreeBands)
{
    Node* soda = Node::create();
    cup->addChild(soda, 0, "soda");
    // Moves the juice sideways, so the expected x of 0 shows that the soda follows the level only.
    cup->getWaterBackSprite()->setPositionX(12);
    // A 300-point juice: fixed under 80, with the surface up to 280, then at the top.
    const SodaCase cases[] = {
        {50, 120 - 150}, {79, 120 - 150}, {80, 80 - 150 + 50}, {280, 280 - 150 + 50}, {281, 150}, {300, 150},
    };
    // Starting empty with the wanted level as the speed gets there in a single frame. The pause
    // then takes away the stream and stops the filling before the next case. At level 80 the soda
    // stands at 80 - 150 + 50 = -20; at 280 it reaches 180, and from 281 on it is held at 150.
    for (const SodaCase& c : cases) {
        cup->setWaterPercent(0);
        cup->addWater(c.level);  // one frame brings the level there
        stepFrames(1);
        cup->pauseAddWater();
        EXPECT_EQ(cup->getWaterLevel(), c.level);
        EXPECT_EQ(soda->getPosition(), Vec2(0, c.y)) << c.level;
    }
}

TEST_F(BlenderCupJuiceTest, APourSlidesBothLayersOutInFourSecondsAndCallsBackOnce)
{
    int ends = 0;
    cup->pourEndCallback = [&ends]() { ++ends; };
    cup->pourJuice();
    runFor(2.0f);
    // The slide is even: its full length is 0.9 of the 260 width, 234 points, so 117 are covered
    // at half time.
    EXPECT_NEAR(cup->getWaterBackSprite()->getPositionX(), -0.9f * 260 / 2, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_NE(cup->getWaterBackGrid()->getGrid(), nullptr);  // it waves while pouring
    runFor(2.0f);
    EXPECT_EQ(ends, 1);
    Vec2 out = base + Vec2(-0.9f * 260, 0);
    EXPECT_NEAR(cup->getWaterBackSprite()->getPositionX(), out.x, 1e-3);
    EXPECT_NEAR(cup->getWaterFrontSprite()->getPositionX(), out.x, 1e-3);
    EXPECT_EQ(cup->getPercent(), 0);  // the level members are untouched
    // Runs on past the end to show that the callback does not come again.
    runFor(1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(BlenderCupJuiceTest, TheFinishedLookIsNinetyPercentOfTheLastFrame)
{
    // A mirrored and stretched front, as crushing can leave it, so that the checks for scale 1
    // prove a reset.
    cup->getWaterFrontSprite()->setScale(-1, 1.1f);
    cup->showFinished(false);
    EXPECT_EQ(cup->getPercent(), 90);
    for (Sprite* juice : {cup->getWaterBackSprite(), cup->getWaterFrontSprite()}) {
        EXPECT_TRUE(shows(juice, "blender/juice_animation/1_3.png"));
        EXPECT_EQ(juice->getScaleX(), 1);
        EXPECT_EQ(juice->getScaleY(), 1);
    }
    EXPECT_EQ(cup->getWaterFrontSprite()->getOpacity(), 150);
    EXPECT_EQ(cup->getWaterBackSprite()->getOpacity(), 255);
}

TEST_F(BlenderCupJuiceTest, TheSnapshotHoldsTheJuicesUpperHalfAtItsSize)
{
    const std::string file = writablePath() + "water.png";
    cup->saveWaterImage();
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(file));
    EXPECT_EQ(image->getWidth(), 260);
    EXPECT_EQ(image->getHeight(), 300);
    // Row 0 is the top: the juice centred on the clip is saved from its
    // middle up, in the lower half of the picture.
    auto alpha = [image](int x, int y) { return image->getData()[(y * image->getWidth() + x) * 4 + 3]; };
    EXPECT_EQ(alpha(130, 75), 0);
    EXPECT_EQ(alpha(130, 225), 255);
    // Balances the new above; the alpha lambda holds this pointer and must not be called
    // afterwards.
    image->release();

    // With the first file gone, the check below can pass only if the second save writes it again.
    std::filesystem::remove(file);
    cup->saveWaterImage();
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(BlenderCupJuiceTest, AJuiceWithoutAPictureStopsFillingWithoutDividing)
{
    BlenderCup* other = BlenderCup::create(true);
    layer->addChild(other);
    other->initWithIndex(8);  // no such juice: an empty picture
    // The case depends on a picture of zero height, because the percent is the level divided by
    // that height.
    ASSERT_EQ(other->getWaterBackSprite()->getContentSize().height, 0);
    other->addWater(5);
    stepFrames(1);
    EXPECT_EQ(other->getPercent(), 0);
    EXPECT_FALSE(other->isUpdateScheduled());
    // Logged once, since filling ends on the first frame instead of trying again on the next.
    EXPECT_EQ(countLogged("BlenderCup: the drink picture has no height"), 1);
}

}  // namespace
