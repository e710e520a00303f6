// The soda machine: taps on the owner's picture, the flavour button that
// spins the disk while held, and the valve's world point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Spare/SodaMachine.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Any picture of the pack: 120 x 120, centred on the machine at (200, 300).
const char* kName = "content/make/cup/pattern/1.png";
// Half of 120 is 60, so the picture spans x 140 to 260 and y 240 to 360. (240, 340) is inside, and
// (270, 300) is 10 points past the right edge.
const Vec2 kOnName(240, 340);
const Vec2 kOffName(270, 300);
// The flavour button stands at (106, 245) in the machine.
const Vec2 kOnButton(306, 545);

class SodaMachineTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
        machine = SodaMachine::create();
        machine->setPosition(200, 300);
        // The spin is sampled inside the callback, which fixes the order: on a press the disk has
        // to be turning before the callback runs, and on a release it has to be still by then.
        machine->pressCallback = [this](SodaMachine*) { calls.push_back(spinning() ? "press, spinning" : "press"); };
        machine->releaseCallback = [this](SodaMachine*) {
            calls.push_back(spinning() ? "release, spinning" : "release");
        };
        machine->tapCallback = [this](SodaMachine*) { calls.push_back("tap"); };
        layer->addChild(machine);
    }
    bool spinning() const
    {
        // The disk is null until initWithFlavor, so the callbacks can ask this in tests without a
        // flavour.
        return machine->getFlavorSprite() && machine->getFlavorSprite()->getNumberOfRunningActions() > 0;
    }
    void press(const Vec2& down, const Vec2& up)
    {
        touchDown(0, down.x, down.y);
        // A frame follows each event, so that down and up do not fall into the same one.
        stepFrames(1);
        touchUp(0, up.x, up.y);
        stepFrames(1);
    }

    SodaMachine* machine = nullptr;
    std::vector<std::string> calls;
};

TEST_F(SodaMachineTest, WithoutANamePictureTouchesAreDeclined)
{
    machine->initWithName("");
    EXPECT_EQ(machine->getNameSprite(), nullptr);
    // With kName's picture in place both of these points would lie on it, so a touch area that did
    // not depend on the picture would show up here as a call.
    press(Vec2(200, 300), Vec2(200, 300));
    press(kOnName, kOnName);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine->getMachineBackSprite()->getLocalZOrder(), 1);
    EXPECT_EQ(machine->getMachineFrontSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(machine->getMachineFrontSprite()->getPosition(), Vec2(106, 100));
}

struct NameTap {
    const char* name;
    Vec2 down;
    Vec2 up;
    bool taps;
};

TEST_F(SodaMachineTest, ATouchBegunAndEndedOnTheNamePictureIsATap)
{
    machine->initWithName(kName);
    // The machine takes the size of the name picture here, not that of its larger 300 x 400 front.
    EXPECT_EQ(machine->getContentSize(), Size(120, 120));
    EXPECT_EQ(machine->getNameSprite()->getPosition(), Vec2::ZERO);
    const NameTap taps[] = {
        {"on and on", kOnName, kOnName, true},
        {"on, then off", kOnName, kOffName, false},
        {"off, then on", kOffName, kOnName, false},
    };
    for (const NameTap& t : taps) {
        calls.clear();
        press(t.down, t.up);
        EXPECT_EQ(calls, t.taps ? std::vector<std::string>{"tap"} : std::vector<std::string>{}) << t.name;
    }
}

TEST_F(SodaMachineTest, HoldingTheFlavourButtonSpinsTheDiskAndLettingGoStopsIt)
{
    machine->initWithFlavor(1);
    ClippingNode* clip = machine->getFlavorClip();
    EXPECT_EQ(clip->getPosition(), Vec2(106, 100));
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_TRUE(shows(clip->getStencil(), "soda/machine_mask.png"));
    EXPECT_TRUE(shows(machine->getFlavorSprite(), "soda/flavor1.png"));
    bool bubbles = false;
    // Looks only among the clip node's own children, so particles placed elsewhere in the machine
    // do not count.
    for (Node* child : clip->getChildren())
        if (dynamic_cast<ParticleSystem*>(child))
            bubbles = child->getPosition() == Vec2(0, -100);
    EXPECT_TRUE(bubbles);
    ui::Button* button = machine->getFlavorButton();
    EXPECT_EQ(button->getPosition(), Vec2(106, 245));
    EXPECT_EQ(button->getNormalFile(), "content/make/soda/flavor_button1_0.png");
    EXPECT_EQ(button->getPressedFile(), "content/make/soda/flavor_button1_1.png");
    EXPECT_EQ(button->getDisabledFile(), "content/make/soda/flavor_button1_0.png");

    // The button's place plus the machine's: (106 + 200, 245 + 300) = (306, 545).
    touchDown(0, kOnButton.x, kOnButton.y);
    stepFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"press, spinning"});
    runFor(1.25f);
    // A quarter turn in 1.25 seconds is 72 degrees a second, or a full turn in 5 seconds.
    EXPECT_NEAR(machine->getFlavorSprite()->getRotation(), 90, 1);
    touchUp(0, kOnButton.x, kOnButton.y);
    stepFrames(1);
    EXPECT_EQ(calls.back(), "release");
    const float angle = machine->getFlavorSprite()->getRotation();
    runFor(1.0f);
    // Exactly equal after another second: the disk keeps the angle it stopped at and does not turn
    // back to 0.
    EXPECT_EQ(machine->getFlavorSprite()->getRotation(), angle);

    // A cancelled press releases the same way.
    touchDown(0, kOnButton.x, kOnButton.y);
    stepFrames(1);
    touchCancel(0, kOnButton.x, kOnButton.y);
    stepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"press, spinning", "release", "press, spinning", "release"}));
}

TEST_F(SodaMachineTest, SpinningNeedsTheDiskAndTwoSpinsTurnTwiceAsFast)
{
    // Both calls come before there is a disk and have to return without making one.
    machine->rotateFlaver();
    machine->stopRotateFlavor();
    EXPECT_EQ(machine->getFlavorSprite(), nullptr);
    machine->initWithFlavor(0);
    machine->rotateFlaver();
    // The second call adds a spin and does not replace the first, so the speeds sum: 2 x 72 x 1.25
    // = 180 degrees.
    machine->rotateFlaver();
    runFor(1.25f);
    EXPECT_NEAR(machine->getFlavorSprite()->getRotation(), 180, 1);
}

TEST_F(SodaMachineTest, TheValveIsThePointOfTheFrontPictureInTheWorld)
{
    // The 300 x 400 front is centred on (306, 400): its corner is (156, 200).
    EXPECT_EQ(machine->getMaterialValveWorldPoint(), Vec2(156 + 110, 200 + 25));
    // Moving the layer by (10, -20) takes the point from (266, 225) to (276, 205), so the valve
    // has to be worked out from where the machine stands at the time of the call; a stored world
    // point would fail here.
    layer->setPosition(10, -20);
    EXPECT_EQ(machine->getMaterialValveWorldPoint(), Vec2(276, 205));
}

}  // namespace
