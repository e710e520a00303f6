// The freezer: its swinging door, taps judged where they end, and the
// running shake and hum.
#include <gtest/gtest.h>

#include <cmath>

#include "Spare/FreezerNode.h"
#include "SpareTest.h"
#include "kiln/node/Layer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Exercises a freezer door by direct calls and by simulated taps, then its shaking and humming
// run. The open flag changes as soon as a call or tap is handled, while the pictures and the angle
// follow over half a second, so the tests check the flag at once and step frames before judging
// the swing. The flag also decides which area takes the next tap. Taps report through
// doorCallback, which the fixture counts, and direct calls do not.
const char* kDoorSound = "sound/open_close_door.mp3";
const char* kHum = "sound/freeze_running.mp3";
// The body (300 x 620) covers 170..470 by 90..710 with the freezer at
// (320, 400); while the door is open the tap area is 710..1330.
const Vec2 kOnBody(320, 400);
// Inside the open door's tap area and above the body's top at 710, so it closes an open door and
// does nothing to a shut one.
const Vec2 kAboveBody(320, 800);

class FreezerNodeTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
        freezer = FreezerNode::create();
        freezer->setPosition(320, 400);
        // Checks that the callback hands over the freezer that was tapped, and counts the calls
        // for the tests to compare.
        freezer->doorCallback = [this](FreezerNode* f) {
            EXPECT_EQ(f, freezer);
            ++changes;
        };
        layer->addChild(freezer);
        stepFrames(1);
    }
    // Down and up arrive in separate frames with no move between them, so the end point is known
    // to the freezer from the lift alone.
    void press(const Vec2& down, const Vec2& up)
    {
        touchDown(0, down.x, down.y);
        stepFrames(1);
        touchUp(0, up.x, up.y);
        stepFrames(1);
    }
    // The door's turn about the x axis in degrees: -70 at the shut end of the swing and 0 when
    // fully open.
    float swing() const { return freezer->getOpenDoorSprite()->getRotation3D().x; }
    // True when the open picture shows and the closed one is hidden. A false result does not prove
    // the opposite, so the end of a closing swing is checked picture by picture.
    bool showsOpen() const
    {
        return freezer->getOpenDoorSprite()->isVisible() && !freezer->getClosedDoorSprite()->isVisible();
    }

    FreezerNode* freezer = nullptr;
    int changes = 0;
};

TEST_F(FreezerNodeTest, TheSwingingDoorTurnsAboutALine540AboveItsBottom)
{
    Sprite* door = freezer->getOpenDoorSprite();
    EXPECT_FLOAT_EQ(door->getAnchorPoint().y, 540.0f / 600);
    EXPECT_FLOAT_EQ(door->getAnchorPoint().x, 0.5f);
    // The anchor sits 540 up a picture 600 high. Placing it at 240 puts the bottom at 240 - 540 =
    // -300, level with a picture centred on the freezer.
    EXPECT_EQ(door->getPosition(), Vec2(0, 540 - 300));
    EXPECT_NEAR(door->getBoundingBox().getMinY(), -300, 1e-3);  // where a centred picture's bottom is
    EXPECT_FALSE(door->isVisible());
    EXPECT_TRUE(freezer->getClosedDoorSprite()->isVisible());
    EXPECT_FALSE(freezer->getIsOpen());
    EXPECT_TRUE(freezer->getTouchEnable());
    for (Sprite* s : {freezer->getBodySprite(), freezer->getBodyFrontSprite(), freezer->getClosedDoorSprite()})
        EXPECT_EQ(s->getPosition(), Vec2::ZERO);
    EXPECT_EQ(freezer->getBodyFrontSprite()->getLocalZOrder(), 5);
}

TEST_F(FreezerNodeTest, OpeningAndClosingSwingTheDoorInHalfASecond)
{
    freezer->openDoor();
    EXPECT_TRUE(freezer->getIsOpen());
    EXPECT_EQ(countEffect(kDoorSound), 1);
    EXPECT_EQ(swing(), -70);
    EXPECT_TRUE(showsOpen());
    runFor(0.25f);
    // Halfway in time is halfway in angle. At 60 frames a second one frame turns the door 70 / 30,
    // about 2.3 degrees, so the tolerance is less than a frame.
    EXPECT_NEAR(swing(), -35, 1.5);
    runFor(0.25f);
    EXPECT_NEAR(swing(), 0, 1e-3);

    freezer->closeDoor();
    EXPECT_FALSE(freezer->getIsOpen());
    EXPECT_EQ(countEffect(kDoorSound), 2);
    runFor(0.25f);
    // The flag is already false here, but the open picture must stay until the swing ends, or the
    // door would vanish halfway.
    EXPECT_TRUE(showsOpen());
    runFor(0.25f);
    EXPECT_NEAR(swing(), -70, 1e-3);
    EXPECT_FALSE(freezer->getOpenDoorSprite()->isVisible());
    EXPECT_TRUE(freezer->getClosedDoorSprite()->isVisible());
    EXPECT_EQ(changes, 0);  // only taps call back
}

// A tap given by its two ends, and whether it should change a shut door.
struct TapCase {
    const char* name;
    Vec2 down;
    Vec2 up;
    bool toggles;
};

TEST_F(FreezerNodeTest, ATapCountsWhereItEndsInTheBodysBox)
{
    // The second and third cases differ in which end lies on the body, and they show that the lift
    // decides and not the press.
    const TapCase shut[] = {
        {"on the body", kOnBody, kOnBody, true},
        {"began elsewhere, ended on the body", Vec2(20, 20), Vec2(450, 700), true},
        {"began on the body, ended elsewhere", kOnBody, Vec2(600, 400), false},
        {"above the body", kAboveBody, kAboveBody, false},
    };
    for (const TapCase& c : shut) {
        ASSERT_FALSE(freezer->getIsOpen());
        changes = 0;
        press(c.down, c.up);
        EXPECT_EQ(freezer->getIsOpen(), c.toggles) << c.name;
        EXPECT_EQ(changes, c.toggles ? 1 : 0) << c.name;
        // Shuts the door again and lets the swing finish, so each case starts from a shut door at
        // rest.
        if (freezer->getIsOpen())
            freezer->closeDoor();
        runFor(0.5f);
    }

    // Open, the area is moved up by its height: the body itself no longer counts.
    freezer->openDoor();
    changes = 0;
    press(kOnBody, kOnBody);
    EXPECT_TRUE(freezer->getIsOpen());
    EXPECT_EQ(changes, 0);
    // The open area starts at 90 + 620 = 710, so y 800 falls inside it.
    press(kAboveBody, kAboveBody);
    EXPECT_FALSE(freezer->getIsOpen());
    EXPECT_EQ(changes, 1);
}

TEST_F(FreezerNodeTest, WithTapsSwitchedOffTheDoorStillAnswersItsCalls)
{
    freezer->setTouchEnable(false);
    press(kOnBody, kOnBody);
    EXPECT_FALSE(freezer->getIsOpen());
    freezer->openDoor();
    EXPECT_TRUE(freezer->getIsOpen());
    // This tap would close the open door if taps were on, so both tap areas are covered by the
    // switch.
    press(kAboveBody, kAboveBody);
    EXPECT_TRUE(freezer->getIsOpen());
    EXPECT_EQ(changes, 0);
}

TEST_F(FreezerNodeTest, RunningShakesAndHumsUntilStoppedWithADing)
{
    freezer->doFreeze();
    EXPECT_TRUE(loopPlaying(kHum));
    // One round of the shake takes 0.3 seconds: 2 to the right, 4 back to the left, then 2 right
    // to the start.
    runFor(0.1f);
    EXPECT_NEAR(freezer->getPositionX(), 322, 1e-3);
    runFor(0.1f);
    EXPECT_NEAR(freezer->getPositionX(), 318, 1e-3);
    runFor(0.1f);
    EXPECT_NEAR(freezer->getPositionX(), 320, 1e-3);

    // A second run shakes twice as far and does not hum twice.
    freezer->doFreeze();
    runFor(0.1f);
    // The first shake has begun its next round and the second its first, and their moves add up:
    // 320 + 2 + 2 = 324.
    EXPECT_NEAR(freezer->getPositionX(), 324, 1e-3);
    EXPECT_EQ(countEffect(kHum), 1);

    // With the 0.1 before it this makes 1.47 seconds, not a whole number of 0.3 second rounds, so
    // the stop comes in mid-shake.
    runFor(1.37f);
    freezer->stopFreeze();
    EXPECT_FALSE(loopPlaying(kHum));
    EXPECT_EQ(countEffect("sound/ding.mp3"), 1);
    float stoppedAt = freezer->getPositionX();
    // Two shakes of 2 can take the freezer at most 4 from where it began.
    EXPECT_LE(std::fabs(stoppedAt - 320), 4);
    runFor(0.5f);
    // Both shakes have to be stopped, as one left running would still move the freezer.
    EXPECT_EQ(freezer->getPositionX(), stoppedAt);
}

TEST_F(FreezerNodeTest, ATapDuringAClosingSwingLeavesTheDoorOpen)
{
    press(kOnBody, kOnBody);
    runFor(0.5f);
    ASSERT_TRUE(freezer->getIsOpen());
    freezer->closeDoor();
    runFor(0.2f);
    press(kOnBody, kOnBody);  // shut by now: the body's own box counts
    ASSERT_TRUE(freezer->getIsOpen());
    // Long enough for the interrupted closing swing to have ended. Had it been left running, it
    // would have hidden the open picture at its end.
    runFor(1.0f);
    EXPECT_TRUE(showsOpen());
    EXPECT_NEAR(swing(), 0, 1e-3);

    // An open during an open ends flat too, not past it.
    freezer->closeDoor();
    runFor(0.5f);
    freezer->openDoor();
    runFor(0.2f);
    // The first swing is 0.2 seconds in. If the two turns were added together, the door would end
    // beyond 0.
    freezer->openDoor();
    runFor(1.0f);
    EXPECT_NEAR(swing(), 0, 1e-3);
}

TEST_F(FreezerNodeTest, ADoorWithoutItsPictureTurnsAboutItsMiddle)
{
    // The file is spoilt before the freezer is created, so that the door is built without a
    // picture height to place its turning line by.
    replaceFile("content/make/freeze/refrigerator_2.png", "not a picture");
    FreezerNode* broken = FreezerNode::create();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getOpenDoorSprite()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(countLogged("the swinging door has no picture"), 1);
    // The door still opens by call, so a lost picture costs the turning line and not the state.
    broken->openDoor();
    EXPECT_TRUE(broken->getIsOpen());
}

}  // namespace
