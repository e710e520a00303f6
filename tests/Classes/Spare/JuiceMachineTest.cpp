// The juice machine: its layout, the lever that runs it while held, the
// sinking juice, the flavour pictures and the loop's end on exit.
#include <gtest/gtest.h>

#include <vector>

#include "Spare/JuiceMachine.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/node/Layer.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Drives the machine through simulated touches and checks what it shows, plays and reports. The
// fixture puts one machine on a layer, and its switchCallback appends each on or off to switches,
// so the list holds the order of events. press and release touch the lever's place on the stage
// and step one frame. The lever starts disabled, so a test that wants the machine to run has to
// enable it before it presses.
const char* kPouring = "sound/pouring_juice.mp3";
// The lever stands at (130, -120) in the machine, which stands at (320, 480).
const Vec2 kOnLever(450, 360);

class JuiceMachineTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
        machine = makeMachine();
    }
    JuiceMachine* makeMachine()
    {
        JuiceMachine* m = JuiceMachine::create();
        m->setPosition(320, 480);
        // The callback writes into the fixture, so the list covers any machine made through this
        // function.
        m->switchCallback = [this](JuiceMachine*, bool on) { switches.push_back(on); };
        layer->addChild(m);
        return m;
    }
    void press()
    {
        touchDown(0, kOnLever.x, kOnLever.y);
        stepFrames(1);
    }
    void release()
    {
        touchUp(0, kOnLever.x, kOnLever.y);
        stepFrames(1);
    }

    JuiceMachine* machine = nullptr;
    std::vector<bool> switches;
};

struct Placed {
    const char* name;
    Node* node;
    Vec2 position;
    int z;
};

TEST_F(JuiceMachineTest, EveryPartStandsWhereTheLayoutPutsIt)
{
    // Positions are relative to each part's parent. The lever's layout node is at (130, -150) and
    // the lever stands 30 higher. The juice hangs inside the tank, so the tank's (0, 60) is taken
    // off its layout place of (0, 50), which leaves (0, -10).
    const Placed parts[] = {
        {"back", machine->getMachineBackSprite(), {0, 0}, 0},
        {"front", machine->getMachineFrontSprite(), {0, 0}, 10},
        {"lever, 30 above its layout node", machine->getSwitchButton(), {130, -120}, 11},
        {"lever base", machine->getSwitchBaseSprite(), {130, -170}, 10},
        {"tank", machine->getJuiceClip(), {0, 60}, 1},
        {"label", machine->getTasteLabelSprite(), {0, -130}, 12},
        {"juice, less the tank's place", machine->getJuiceSprite(), {0, -10}, 12},
    };
    for (const Placed& p : parts) {
        ASSERT_NE(p.node, nullptr) << p.name;
        EXPECT_EQ(p.node->getPosition(), p.position) << p.name;
        EXPECT_EQ(p.node->getLocalZOrder(), p.z) << p.name;
    }
    // The juice sits in the grid and the grid in the clip, so the grid's effect and the mask both
    // act on it.
    EXPECT_EQ(machine->getJuiceSprite()->getParent(), machine->getJuiceGrid());
    EXPECT_EQ(machine->getJuiceGrid()->getParent(), machine->getJuiceClip());
    EXPECT_FLOAT_EQ(machine->getJuiceClip()->getAlphaThreshold(), 0.5f);
    EXPECT_TRUE(shows(machine->getJuiceClip()->getStencil(), "machine/machine_fruit juice_mask.png"));
    EXPECT_TRUE(shows(machine->getJuiceSprite(), "machine_juice/1.png"));
    EXPECT_TRUE(shows(machine->getTasteLabelSprite(), "taste_label/1.png"));
    EXPECT_FALSE(machine->getSwitchButton()->isEnabled());
    EXPECT_EQ(machine->getSwitchRestPosition(), Vec2(130, -120));
}

TEST_F(JuiceMachineTest, UntilTheOwnerEnablesTheLeverTouchingItDoesNothing)
{
    press();
    runFor(1.0f);
    release();
    // A disabled lever sends no callback, plays no effect and leaves the juice where it was.
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(machine->getJuiceSprite()->getPosition(), Vec2(0, -10));
}

TEST_F(JuiceMachineTest, HoldingTheLeverPoursAndTheJuiceSinksUntilItIsLetGo)
{
    machine->getSwitchButton()->setEnabled(true);
    ui::Button* lever = machine->getSwitchButton();
    press();
    EXPECT_EQ(switches, std::vector<bool>{true});
    EXPECT_EQ(countEffect("sound/open_close_door.mp3"), 1);
    EXPECT_TRUE(loopPlaying(kPouring));
    EXPECT_EQ(lever->getPosition(), Vec2(130, -120));  // snapped to its rest
    EXPECT_FLOAT_EQ(lever->getScaleY(), 0.8f);
    runFor(0.3f);
    // The press moves the lever 20 down from its rest within 0.3 s.
    EXPECT_EQ(lever->getPosition(), Vec2(130, -140));
    EXPECT_NE(machine->getJuiceGrid()->getGrid(), nullptr);

    // The 0.3 s already run is taken off to bring the hold to 23 s, over which the juice sinks 50.
    runFor(23.0f - 0.3f);
    EXPECT_NEAR(machine->getJuiceSprite()->getPositionY(), -10 - 50, 1e-3);
    release();
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(loopPlaying(kPouring));
    EXPECT_EQ(machine->getJuiceGrid()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(lever->getPosition(), Vec2(130, -140));
    EXPECT_FLOAT_EQ(lever->getScaleY(), 1.0f);
    runFor(0.5f);
    // Letting go moves the lever 40 up from -140, so it stops above its rest and not on it.
    EXPECT_EQ(lever->getPosition(), Vec2(130, -100));  // 20 above where it began
    EXPECT_NEAR(machine->getJuiceSprite()->getPositionY(), -60, 1e-3);

    // Pressed again, it goes on from there.
    press();
    // The lever was at -100. Without the snap back to the rest position, each press and release
    // would leave it 20 higher than the last.
    EXPECT_EQ(lever->getPosition(), Vec2(130, -120));
    runFor(2.3f);
    // Sinking goes on at the same rate: 2.3 s is a tenth of 23 s, so the juice drops 5 more, from
    // -60 to -65.
    EXPECT_NEAR(machine->getJuiceSprite()->getPositionY(), -65, 1e-3);
}

TEST_F(JuiceMachineTest, ACancelledPressStopsTheMachineLikeARelease)
{
    machine->getSwitchButton()->setEnabled(true);
    press();
    // A cancelled touch brings no release event, so the machine has to stop on the cancel itself
    // or the sound would loop on.
    touchCancel(0, kOnLever.x, kOnLever.y);
    stepFrames(1);
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_FALSE(loopPlaying(kPouring));
}

TEST_F(JuiceMachineTest, AFlavourSwapsBothPicturesWithoutStoppingTheRun)
{
    // Flavours count from 0 and picture files from 1, so flavour 0 shows 1.png and flavour 1 shows
    // 2.png.
    machine->setFlavor(0);
    EXPECT_TRUE(shows(machine->getJuiceSprite(), "machine_juice/1.png"));
    EXPECT_TRUE(shows(machine->getTasteLabelSprite(), "taste_label/1.png"));
    machine->getSwitchButton()->setEnabled(true);
    press();
    runFor(1.0f);
    // Taken before the swap, to show that a new picture does not put the juice back to its
    // starting height.
    Vec2 at = machine->getJuiceSprite()->getPosition();
    machine->setFlavor(1);
    EXPECT_TRUE(shows(machine->getJuiceSprite(), "machine_juice/2.png"));
    EXPECT_TRUE(shows(machine->getTasteLabelSprite(), "taste_label/2.png"));
    EXPECT_EQ(machine->getJuiceSprite()->getPosition(), at);
    EXPECT_GT(machine->getJuiceGrid()->getNumberOfRunningActions(), 0u);
    runFor(1.0f);
    EXPECT_LT(machine->getJuiceSprite()->getPositionY(), at.y);
    EXPECT_TRUE(loopPlaying(kPouring));
}

TEST_F(JuiceMachineTest, LeavingTheStageStopsThePouringSound)
{
    machine->getSwitchButton()->setEnabled(true);
    press();
    // Without this the last check could pass on a sound that had not started.
    ASSERT_TRUE(loopPlaying(kPouring));
    // The lever is still held here: no touch up or cancel arrives, so leaving the stage alone must
    // end the loop.
    machine->removeFromParent();
    EXPECT_FALSE(loopPlaying(kPouring));
}

TEST_F(JuiceMachineTest, ALayoutWithoutTheJuiceStillBuildsTheMachine)
{
    // The file is replaced after SetUp has built the fixture's machine, so only the one created
    // below meets the missing node.
    replaceFile("MachineNode.csb", R"({"children": [
        {"type": "Node", "name": "machine_1_down"}, {"type": "Node", "name": "machine_1_on"},
        {"type": "Node", "name": "machine_switch_1", "position": [100, -100]},
        {"type": "Node", "name": "machine_switch_2"}, {"type": "Node", "name": "mask", "position": [0, 60]},
        {"type": "Node", "name": "taste_label"}]})");
    JuiceMachine* odd = JuiceMachine::create();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(countLogged("no node \"juice\""), 1);
    // The missing juice node counts as (0, 0), and taking off the mask's (0, 60) gives (0, -60).
    EXPECT_EQ(odd->getJuiceSprite()->getPosition(), Vec2(0, -60));
    // The lever's 30 is still added to its layout node: -100 + 30 = -70.
    EXPECT_EQ(odd->getSwitchRestPosition(), Vec2(100, -70));
}

}  // namespace
