// The blender machine: the crank of the manual one, stage by stage with
// pauses whenever the finger lifts, and the switch of the electric one.
#include <gtest/gtest.h>

#include "Depends/Utils/PolygonHelp.h"
#include "Spare/BlenderCup.h"
#include "Spare/BlenderNode.h"
#include "SpareTest.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/node/Layer.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Drives a blender machine with simulated touches and checks how the machine, its jug and the
// sound loops answer. The fixture builds a machine with a filled jug and counts its three
// callbacks, so a test can compare what the finger did with what the machine reported. On the
// manual machine, moves on the crank add up to stages that the jug carries out later. On the
// electric one, a tap starts a timed run and a tap after it switches the machine off. Touches
// count only once the test has made the machine operable.
const char* kManualLoop = "sound/handeled_ice_crusher.mp3";
const char* kAutomaticLoop = "sound/automatic_ice_crusher.mp3";
// The crank (160 x 60, pivot at a tenth of its length) spans 484..644 by
// 170..230 on the screen with the machine at (320, 300).
const Vec2 kOnCrank(520, 200);
// The switch stands at (320, 180).
const Vec2 kOnSwitch(320, 180);

class BlenderNodeTest : public SpareTest {
protected:
    BlenderNode* makeMachine(int type)
    {
        PolygonHelp::getInstance()->loadFile("config/polygon.plist");
        startScene();
        BlenderNode* machine = BlenderNode::create(type);
        machine->setPosition(320, 300);
        layer->addChild(machine);
        // Three ices go in at the start; the later tests count from there, 3 before stage 1 and 6
        // after it.
        machine->getCup()->initWithIndex(0);
        machine->getCup()->addIces(0, 3);
        // The callbacks capture the fixture and write to its counters, so they must not run after
        // the test object is gone.
        machine->operateCallback = [this]() { ++operated; };
        machine->crushEndCallback = [this]() { ++ended; };
        machine->switchOffCallback = [this]() { ++switchedOff; };
        stepFrames(1);
        return machine;
    }
    // Finger 0 moves `count` times by one point sideways, back and forth.
    void wiggle(int count)
    {
        // The direction flips after each move, so the finger stays at x 520 or 521 and never
        // leaves the crank, however large the count. Both x and step live in the fixture: after an
        // odd count the next call carries on from 521.
        for (int i = 0; i < count; ++i) {
            x += step;
            step = -step;
            touchMove(0, x, kOnCrank.y);
        }
        stepFrames(1);
    }
    // The pause state of one grid inside the jug is read as the state of the whole jug.
    bool jugPaused(BlenderNode* machine) const { return machine->getCup()->getWaterBackGrid()->isPaused(); }

    int operated = 0;
    int ended = 0;
    int switchedOff = 0;
    float x = kOnCrank.x;
    float step = 1;
};

TEST_F(BlenderNodeTest, TheMachineStandsOnItsLayout)
{
    BlenderNode* manual = makeMachine(0);
    EXPECT_TRUE(shows(manual->getMachineSprite(), "blender/blender1.png"));
    EXPECT_EQ(manual->getCup()->getPosition(), Vec2(0, 170));
    EXPECT_TRUE(manual->getCup()->isPhysicsEnabled());
    EXPECT_EQ(manual->getCrankSprite()->getAnchorPoint(), Vec2(0.1f, 0.5f));
    EXPECT_EQ(manual->getSwitchButton(), nullptr);
    EXPECT_FALSE(manual->isOperable());

    // This machine is never added to the scene; its layout can be read straight after creation.
    BlenderNode* electric = BlenderNode::create(1);
    EXPECT_TRUE(shows(electric->getMachineSprite(), "blender/blender2.png"));
    EXPECT_EQ(electric->getCrankSprite(), nullptr);
    ASSERT_NE(electric->getSwitchButton(), nullptr);
    // The position is relative to the machine: with the machine at (320, 300) it gives (320, 180),
    // the point in kOnSwitch.
    EXPECT_EQ(electric->getSwitchButton()->getPosition(), Vec2(0, -120));
    // Being enabled and being touchable are separate flags: the switch starts enabled, yet does
    // not take touches.
    EXPECT_FALSE(electric->getSwitchButton()->isTouchEnabled());
    EXPECT_TRUE(electric->getSwitchButton()->isEnabled());
}

TEST_F(BlenderNodeTest, OnlyATouchOnTheCrankOfAnOperableMachineIsTaken)
{
    BlenderNode* machine = makeMachine(0);
    // Not operable yet: the crank hears nothing.
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    wiggle(5);
    touchUp(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    EXPECT_EQ(operated, 0);
    EXPECT_EQ(machine->getMoveCount(), 0);

    machine->setOperable(true);
    touchDown(0, 400, 200);  // beside the crank
    stepFrames(1);
    // These moves run at x 520 and 521, over the crank itself, and still count nothing, because
    // the gesture began at x 400. The place of the first touch decides for the whole gesture.
    wiggle(5);
    touchUp(0, 400, 200);
    stepFrames(1);
    EXPECT_EQ(operated, 0);
    EXPECT_EQ(machine->getMoveCount(), 0);
    EXPECT_EQ(machine->getCrankSprite()->getRotation(), 0);
    EXPECT_EQ(machine->getCup()->getCrushStage(), -1);

    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    EXPECT_EQ(operated, 1);
    EXPECT_EQ(machine->getCup()->getCrushStage(), 0);  // stage 0 at the first touch
    EXPECT_TRUE(loopPlaying(kManualLoop));
    EXPECT_EQ(countLogged("contain"), 1);
}

// One checkpoint: the total of moves so far, the stage the machine has reached, the stage the jug
// has carried out, and the ices then in the jug. The two stages differ because the jug lags behind
// the machine.
struct MoveCase {
    int moves;
    int machineStage;
    int jugStage;
    size_t ices;
};

TEST_F(BlenderNodeTest, EveryHundredAndTwentyMovesTheNextStageComesDue)
{
    BlenderNode* machine = makeMachine(0);
    machine->setOperable(true);
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    const MoveCase cases[] = {
        {119, 0, 0, 3},
        {120, 1, 0, 3},  // due, not yet carried out
        {239, 1, 0, 3},
        {240, 2, 1, 6},  // stage 1 carried out
    };
    int done = 0;
    for (const MoveCase& c : cases) {
        // The totals in the table are cumulative, so just the difference is moved: 119, 1, 119 and
        // 1. This puts a check right before and right at each threshold.
        wiggle(c.moves - done);
        done = c.moves;
        EXPECT_EQ(machine->getMoveCount(), c.moves);
        EXPECT_EQ(machine->getCrushStage(), c.machineStage) << c.moves;
        EXPECT_EQ(machine->getCup()->getCrushStage(), c.jugStage) << c.moves;
        EXPECT_EQ(machine->getCup()->getIces().size(), c.ices) << c.moves;
    }
}

TEST_F(BlenderNodeTest, ADragEitherWayTurnsTheCrankTheSameWay)
{
    BlenderNode* machine = makeMachine(0);
    machine->setOperable(true);
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    touchMove(0, kOnCrank.x + 30, kOnCrank.y);
    stepFrames(1);
    EXPECT_EQ(machine->getCrankSprite()->getRotation(), 30);
    // From (550, 200) to (520, 210.5) the parts are 30 and 10.5. The larger one is added without
    // its sign, so the rotation grows from 30 to 60 instead of returning to 0.
    touchMove(0, kOnCrank.x, kOnCrank.y + 10.5f);  // 30 left, 10.5 up: the larger part counts
    stepFrames(1);
    EXPECT_EQ(machine->getCrankSprite()->getRotation(), 60);
}

TEST_F(BlenderNodeTest, LiftingOrACancelPausesTheJugAndTheNextTouchCarriesOn)
{
    BlenderNode* machine = makeMachine(0);
    machine->setOperable(true);
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    // An even count brings x back to 520. Stage 1 is due now, but the jug would carry it out only
    // at move 240 or at a new touch, so the lift below still finds 3 ices.
    wiggle(120);  // stage 1 due
    touchUp(0, x, kOnCrank.y);
    stepFrames(1);
    EXPECT_TRUE(jugPaused(machine));
    EXPECT_FALSE(loopPlaying(kManualLoop));
    EXPECT_EQ(machine->getCup()->getIces().size(), 3u);

    // The next touch resumes the jug and carries out the stage due at once.
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    EXPECT_FALSE(jugPaused(machine));
    EXPECT_TRUE(loopPlaying(kManualLoop));
    EXPECT_EQ(machine->getCup()->getCrushStage(), 1);
    EXPECT_EQ(machine->getCup()->getIces().size(), 6u);
    // The callback reports each accepted touch on the crank, not just the first, hence 2 after two
    // touches.
    EXPECT_EQ(operated, 2);

    // A gesture the system cancels pauses the jug like a lift.
    touchCancel(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    EXPECT_TRUE(jugPaused(machine));
    EXPECT_FALSE(loopPlaying(kManualLoop));
    touchDown(0, kOnCrank.x, kOnCrank.y);
    stepFrames(1);
    EXPECT_FALSE(jugPaused(machine));
}

TEST_F(BlenderNodeTest, TheSwitchRunsTheJugOnceThenSwitchesTheMachineOff)
{
    BlenderNode* machine = makeMachine(1);
    ui::Button* button = machine->getSwitchButton();
    tap(kOnSwitch.x, kOnSwitch.y);  // untouchable at first
    EXPECT_EQ(operated, 0);

    machine->setOperable(true);
    button->setTouchEnabled(true);
    // Forgetting the earlier sounds makes the count below cover this one tap.
    clearSounds();
    tap(kOnSwitch.x, kOnSwitch.y);
    EXPECT_EQ(operated, 1);
    EXPECT_EQ(countEffect("sound/blender_button.mp3"), 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->isTouchEnabled());
    // The switch is disabled during the run and still looks lit.
    EXPECT_TRUE(shows(button->getShownRenderer(), "blender2_on.png"));
    EXPECT_TRUE(loopPlaying(kAutomaticLoop));
    EXPECT_FALSE(machine->isOperable());

    // Quick taps during the run reach nothing.
    for (int i = 0; i < 3; ++i)
        tap(kOnSwitch.x, kOnSwitch.y);
    EXPECT_EQ(operated, 1);
    EXPECT_EQ(switchedOff, 0);

    // Eight seconds are enough for the whole run, so the end callback has come exactly once by
    // then.
    runFor(8.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(machine->isFinished());
    EXPECT_TRUE(machine->isOperable());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(shows(button->getShownRenderer(), "blender2_on.png"));  // lit
    // The picture for the disabled state is now the dark one. That is why the next tap, which
    // disables the switch again, shows it off, while the first tap left it lit.
    EXPECT_EQ(button->getDisabledFile(), "content/make/blender/blender2_off.png");

    tap(kOnSwitch.x, kOnSwitch.y);
    EXPECT_EQ(switchedOff, 1);
    // The second tap is a switch-off, not a new run, so the operate count stays at 1.
    EXPECT_EQ(operated, 1);
    EXPECT_TRUE(jugPaused(machine));
    EXPECT_FALSE(loopPlaying(kAutomaticLoop));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(shows(button->getShownRenderer(), "blender2_off.png"));
    tap(kOnSwitch.x, kOnSwitch.y);
    EXPECT_EQ(switchedOff, 1);
}

}  // namespace
