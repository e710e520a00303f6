// The soda glass: drinking by touch, the level's two scale rules, a change
// of flavour, the finished drink, the copy and the snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Spare/DrinkUtil.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/image/Image.h"
#include "kiln/node/Layer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Drives a soda glass through simulated touches, direct calls and stepped frames, then reads back
// its level, scale, pictures, sound and log lines. The fixture puts one dressed glass on the
// layer. Some tests press it, so that the level falls by 2 a frame, and others call its setters
// and check the state at once. The level runs from 0 to 300 and the percent from 0 to 100. A press
// needs drinkEnabled set first and a stepped frame before its effect shows.
const char* kDrinking = "sound/basic/drink.mp3";

class DrinkUtilTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
        // Made after startScene because makeGlass parents the glass to the inherited layer.
        glass = makeGlass();
    }
    // The glass index is fixed at 3, which the copy test later expects back. The caller gets a
    // second glass at the same spot if it calls this again, and the fixture's own glass stays as
    // it was.
    DrinkUtil* makeGlass(int drink = 0)
    {
        DrinkUtil* g = DrinkUtil::create();
        g->setPosition(320, 480);
        layer->addChild(g);
        g->initWithIndex(3, drink);
        return g;
    }
    // Counts direct children of the clip by name, adding each comparison as 0 or 1, so a second
    // system under the same name would show up as 2.
    int bubbles() const
    {
        int n = 0;
        for (Node* child : glass->getWaterClip()->getChildren())
            n += child->getName() == "bubble";
        return n;
    }

    DrinkUtil* glass = nullptr;
};

TEST_F(DrinkUtilTest, TheGlassIsBuiltFullAndTakesNoTouchUntilDrinkingIsAllowed)
{
    EXPECT_EQ(glass->getGlassBackSprite()->getLocalZOrder(), 0);
    EXPECT_EQ(glass->getGlassFrontSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(glass->getContentSize(), Size(220, 320));
    Sprite* drink = glass->getWaterSprite();
    EXPECT_TRUE(shows(drink, "drink/drink0.png"));
    EXPECT_EQ(drink->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(drink->getPosition(), Vec2(0, -150));
    EXPECT_FLOAT_EQ(glass->getWaterClip()->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(glass->getWaterLevel(), 300);

    // Half a second of holding would take about 60 off the level if drinking were allowed, so an
    // unchanged 300 shows the press was ignored.
    touchDown(0, 320, 480);
    runFor(0.5f);
    touchUp(0, 320, 480);
    stepFrames(1);
    EXPECT_EQ(glass->getWaterLevel(), 300);
    EXPECT_EQ(countEffect(kDrinking), 0);

    glass->drinkEnabled = true;
    // The box reaches 110 to each side of x 320, so its right edge is at 430 and this tap at 435
    // misses by 5.
    tap(320 + 115, 480);  // just outside the 220-wide box
    EXPECT_EQ(countLogged("dont contain"), 1);
    EXPECT_EQ(countEffect(kDrinking), 0);
}

TEST_F(DrinkUtilTest, AFingerOnTheGlassDrinksItEmptyAndTheSoundLastsUntilTheLift)
{
    glass->drinkEnabled = true;
    touchDown(0, 300, 400);
    stepFrames(1);
    EXPECT_EQ(glass->getAddSpeed(), -2);
    EXPECT_TRUE(loopPlaying(kDrinking));
    stepFrames(1);  // the first step comes in the frame after the touch
    EXPECT_EQ(glass->getWaterLevel(), 298);
    // One step has been taken already, so 148 more make 149, and 300 - 2 * 149 leaves 2. That pins
    // the end to frame 150 exactly.
    stepFrames(148);
    EXPECT_EQ(glass->getWaterLevel(), 2);
    EXPECT_TRUE(glass->isUpdateScheduled());
    stepFrames(1);  // 150 frames: empty
    EXPECT_EQ(glass->getWaterLevel(), 0);
    EXPECT_EQ(glass->getPercent(), 0);
    EXPECT_FLOAT_EQ(glass->getWaterSprite()->getScaleY(), 0.2f);  // the frame step's floor
    EXPECT_FALSE(glass->isUpdateScheduled());
    // Running dry ends the frame updates but not the loop, which goes on under the resting finger.
    runFor(1.0f);
    EXPECT_TRUE(loopPlaying(kDrinking));
    touchUp(0, 300, 400);
    stepFrames(1);
    EXPECT_FALSE(loopPlaying(kDrinking));
}

TEST_F(DrinkUtilTest, LeavingTheGlassLiftingOrACancelStopsDrinking)
{
    enum class End { Leave, Lift, Cancel };
    for (End end : {End::Leave, End::Lift, End::Cancel}) {
        glass->setWaterPercent(100);
        glass->drinkEnabled = true;
        touchDown(0, 320, 480);
        // Eleven frames give ten steps, as the first one only delivers the touch: 300 - 10 * 2 =
        // 280.
        runFor(11 / 60.0f);
        EXPECT_EQ(glass->getWaterLevel(), 280);
        if (end == End::Leave) {
            touchMove(0, 600, 480);
            // The level must still be 280 after this frame, so leaving has to stop the drinking
            // before another step is taken.
            stepFrames(1);
            touchMove(0, 320, 480);  // coming back does not start again
            runFor(0.2f);
        } else if (end == End::Lift) {
            touchUp(0, 320, 480);
            stepFrames(1);
        } else {
            touchCancel(0, 320, 480);
            stepFrames(1);
        }
        EXPECT_EQ(glass->getWaterLevel(), 280);
        EXPECT_FALSE(glass->isUpdateScheduled());
        EXPECT_FALSE(loopPlaying(kDrinking));
        // Ends the finger that is still down in the Leave case, so that the next round can begin a
        // new touch with the same id.
        touchUp(0, 320, 480);
        stepFrames(1);
    }
}

// One request to setWaterPercent and what it should leave behind. The scale is a tenth plus the
// percent over 100, so 50 gives 0.6, while the level is 300 times the percent over 100, so 50
// gives 150.
struct ScaleCase {
    int asked;
    int percent;
    float scaleY;
    float level;
    bool bubbleStays;
};

TEST_F(DrinkUtilTest, SettingTheLevelStretchesTheDrinkFromASliver)
{
    // Requests outside 0 to 100 are clamped, so 150 acts as 100. A request of 0 and one of -5 both
    // end at level 0, but the negative one also removes the bubbles.
    const ScaleCase cases[] = {
        {0, 0, 0.1f, 0, true},
        {100, 100, 1.1f, 300, true},
        {50, 50, 0.6f, 150, true},
        {150, 100, 1.1f, 300, true},
        {-5, 0, 0.1f, 0, false},
    };
    for (const ScaleCase& c : cases) {
        Node* bubble = Node::create();
        glass->getWaterClip()->addChild(bubble, 0, "bubble");
        glass->setWaterPercent(c.asked);
        EXPECT_EQ(glass->getPercent(), c.percent) << c.asked;
        EXPECT_FLOAT_EQ(glass->getWaterSprite()->getScaleY(), c.scaleY) << c.asked;
        EXPECT_EQ(glass->getWaterLevel(), c.level) << c.asked;
        EXPECT_EQ(bubble->getParent() != nullptr, c.bubbleStays) << c.asked;
        // Takes away a bubble that survived, so the next case looks at its own node and not at a
        // leftover with the same name.
        bubble->removeFromParent();
    }
}

TEST_F(DrinkUtilTest, AChangeOfFlavourTakesTheSodaPictureAndLeavesAFaintCopy)
{
    // Flavour 0 is already showing, so no copy is made and the drink stays the clip's one child.
    glass->updateWater(0);
    EXPECT_EQ(glass->getWaterClip()->getChildrenCount(), 1u);
    // At 40 percent the drink's scale is 0.1 + 0.4 = 0.5, the value the copy is later expected to
    // have taken over.
    glass->setWaterPercent(40);
    glass->updateWater(1);
    EXPECT_TRUE(shows(glass->getWaterSprite(), "drink/soda/soda1.png"));
    EXPECT_EQ(glass->getWaterIndex(), 1);
    ASSERT_EQ(glass->getWaterClip()->getChildrenCount(), 2u);
    Node* copy = glass->getWaterClip()->getChildren()[1];
    EXPECT_FLOAT_EQ(copy->getScaleY(), 0.5f);
    EXPECT_EQ(copy->getAnchorPoint(), Vec2(0.5f, 0));
    // The copy is still in the clip after two seconds, at opacity 50, so it does not fade out
    // completely.
    runFor(2.0f);
    EXPECT_EQ(copy->getOpacity(), 50);

    // A fresh glass without its dressing counts flavour 0 as shown, and
    // the operations that need the drink change nothing.
    DrinkUtil* bare = DrinkUtil::create();
    layer->addChild(bare);
    bare->updateWater(0);
    bare->updateWater(1);
    EXPECT_EQ(bare->getWaterIndex(), 0);
    // A negative request would give 0 on a dressed glass. Here the percent has to stay at 100.
    bare->setWaterPercent(-5);
    bare->saveWaterImage();
    bare->showFinished(true);
    bare->addWater(-2);
    runFor(0.2f);
    EXPECT_EQ(bare->getPercent(), 100);
    EXPECT_EQ(bare->getWaterSprite(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "water.png"));
    EXPECT_EQ(countLogged("before initWithIndex"), 3);
    EXPECT_EQ(countLogged("DrinkUtil: no drink yet, no bubbles to remove"), 1);
    bare->pauseAddWater();
}

TEST_F(DrinkUtilTest, TheFinishedDrinkHasItsTopAStrawAndOneBubbleSystem)
{
    // Starting from 20 shows that finishing refills the glass, and calling it twice shows that the
    // bubbles are not added again.
    glass->setWaterPercent(20);
    glass->showFinished(false);
    glass->showFinished(false);
    EXPECT_EQ(bubbles(), 1);
    Node* bubble = glass->getWaterClip()->getChildByName("bubble");
    EXPECT_EQ(bubble->getPosition(), Vec2(0, -100));
    ASSERT_NE(glass->getGlassTopSprite(), nullptr);
    EXPECT_EQ(glass->getGlassTopSprite()->getLocalZOrder(), 11);
    EXPECT_EQ(glass->getStrawSprite()->getLocalZOrder(), 12);
    EXPECT_EQ(glass->getStrawSprite()->getScaleX(), -1);
    EXPECT_EQ(glass->getStrawSprite()->getPosition(), Vec2(0, 120));
    EXPECT_EQ(glass->getPercent(), 100);
    EXPECT_FLOAT_EQ(glass->getWaterSprite()->getScaleY(), 1.1f);
}

TEST_F(DrinkUtilTest, ACopyIsAFullGlassAtTheSamePlaceWithoutAParent)
{
    glass->drinkEnabled = true;
    glass->updateWater(1);
    glass->showFinished(true);
    // The original is partly drunk, finished and open to touches, so a copy that merely took over
    // its state would fail the checks below.
    glass->setWaterPercent(30);
    DrinkUtil* copy = glass->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getPosition(), glass->getPosition());
    EXPECT_EQ(copy->getGlassIndex(), 3);
    EXPECT_EQ(copy->getWaterIndex(), 1);
    // The copy is dressed afresh, which gives the plain picture and a scale of 1. The original got
    // its soda picture from updateWater and its scale from setWaterPercent.
    EXPECT_TRUE(shows(copy->getWaterSprite(), "drink/drink1.png"));
    EXPECT_EQ(copy->getWaterLevel(), 300);
    EXPECT_FLOAT_EQ(copy->getWaterSprite()->getScaleY(), 1);
    EXPECT_EQ(copy->getStrawSprite(), nullptr);
    EXPECT_EQ(copy->getGlassTopSprite(), nullptr);
    EXPECT_FALSE(copy->drinkEnabled);
}

TEST_F(DrinkUtilTest, TheSnapshotIsTheDrinkAlone)
{
    glass->showFinished(true);
    glass->saveWaterImage();
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(writablePath() + "water.png"));
    // The size tells what was drawn: the glass's own box is 220 by 320.
    EXPECT_EQ(image->getWidth(), 200);  // the drink picture's size
    EXPECT_EQ(image->getHeight(), 300);
    image->release();
}

TEST_F(DrinkUtilTest, ADrinkWithoutAPictureStopsWithoutDividing)
{
    DrinkUtil* odd = makeGlass(9);  // no such drink: an empty picture
    ASSERT_EQ(odd->getWaterSprite()->getContentSize().height, 0);
    // With a height of 0 there is no level to work out a share from, so the first step has to set
    // the percent to 0 and end the updates.
    odd->addWater(-2);
    stepFrames(1);
    EXPECT_EQ(odd->getPercent(), 0);
    EXPECT_FALSE(odd->isUpdateScheduled());
    EXPECT_EQ(countLogged("DrinkUtil: the drink picture has no height"), 1);
    odd->pauseAddWater();
}

}  // namespace
