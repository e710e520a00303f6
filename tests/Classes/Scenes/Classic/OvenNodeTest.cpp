/*
 * Runs an OvenNode inside a live test scene and checks its reports, pictures, looping sound and
 * geometry, while the test plays the owner that works the door, enables the switch and ends the
 * bake. makeOven attaches the callback that fills the shared list of reports, and the tests
 * compare that list after calls and taps, so the order of steps is checked too. A parameterised
 * fixture repeats the cycle on damaged layout files, which have to be in place before the oven is
 * created.
 */
#include "Scenes/Classic/OvenNode.h"

#include <cctype>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/AudioHelp.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// The oven at the baking screen's place, (320, 400) on the 640 x 960 screen.
const Vec2 kOvenPlace(320, 400);

}  // namespace

class OvenNodeTest : public ScreenTest {
protected:
    // Uses EXPECT and returns null because gtest's ASSERT macros need a void function; callers
    // therefore assert the result again before using it. The callback goes on after create, so
    // only reports from then on are recorded.
    OvenNode* makeOven()
    {
        Scene* scene = Scene::create();
        OvenNode* oven = OvenNode::create();
        EXPECT_NE(oven, nullptr);
        if (!oven)
            return nullptr;
        oven->setPosition(kOvenPlace);
        scene->addChild(oven);
        // State converts to int here, which is why the expected lists hold plain numbers: 1 door
        // closed, 4 switched on, 6 baked, 5 switched off, 0 door opened.
        oven->stateCallback = [this](OvenNode::State state) { reports.push_back(state); };
        runScene(scene);
        return oven;
    }

    // Taps the point whether or not the switch takes touches, so it also serves for presses that
    // must be ignored.
    void tapSwitch(OvenNode* oven)
    {
        const Vec2 at = oven->getSwitchWorldPosition();
        tap(at.x, at.y);
    }

    // The look of the closed door and its loop sound.
    static std::string doorPicture(OvenNode* oven) { return oven->getDoorCloseSprite()->getDescriptionPicture(); }
    // A matching call in the audio log is not enough: its id must still be playing. The name is
    // the full path, with sound/ in front.
    bool loopPlaying(const std::string& file) const
    {
        for (const AudioCall& call : audio()->callsOf(AudioCall::Op::PlayEffect))
            if (call.file == file && call.loop && audio()->isEffectPlaying(call.id))
                return true;
        return false;
    }

    std::vector<int> reports;
};

TEST_F(OvenNodeTest, StartsIdleWithTheDoorOpenAndTheSwitchOff)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->getState(), OvenNode::kDoorOpened);
    EXPECT_TRUE(oven->isDoorOpen());
    EXPECT_FALSE(oven->isWorking());
    EXPECT_FALSE(oven->isDoorTouchEnabled());
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    EXPECT_EQ(oven->getSwitch()->getNormalFile(), "res/oven/off.png");
    EXPECT_EQ(oven->getSwitch()->getDisabledFile(), "res/oven/off.png");
    EXPECT_TRUE(oven->getDoorOpenSprite()->isVisible());
    EXPECT_FALSE(oven->getDoorCloseSprite()->isVisible());
    EXPECT_FALSE(oven->getSpareSwitch()->isVisible());
    EXPECT_EQ(oven->getDoorOpenSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(oven->getDoorCloseSprite()->getLocalZOrder(), 10);
    // The callback was attached before the scene ran, so this also shows that entering the stage
    // reports nothing.
    EXPECT_TRUE(reports.empty());

    // An untouchable switch takes no press.
    tapSwitch(oven);
    EXPECT_TRUE(reports.empty());
}

// The baking screen's cycle: close, on, baked, off, open, with the look and
// the sound of each step, and the switch off after every press.
TEST_F(OvenNodeTest, ReportsEachStepOfTheCycle)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);

    oven->closeDoor();
    EXPECT_EQ(reports, (std::vector<int>{1}));
    EXPECT_TRUE(oven->getDoorCloseSprite()->isVisible());
    EXPECT_FALSE(oven->getDoorOpenSprite()->isVisible());

    // The switch starts untouchable, so the owner has to enable it before the first press.
    oven->setSwitchEnable(true);
    tapSwitch(oven);
    EXPECT_EQ(reports, (std::vector<int>{1, 4}));
    EXPECT_EQ(oven->getState(), OvenNode::kSwitchedOn);
    EXPECT_EQ(oven->getSwitch()->getNormalFile(), "res/oven/switch2.png");
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    EXPECT_TRUE(loopPlaying("sound/baking.mp3"));

    // The door changes picture every second, for as long as it bakes.
    std::vector<std::string> looks;
    for (int second = 0; second < 4; ++second) {
        runFor(1.0f);
        looks.push_back(doorPicture(oven));
    }
    // Samples one second apart must alternate between two pictures: 0 matches 2, and 1 matches 3.
    // Which one comes first is left open.
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_EQ(looks[0], looks[2]);
    EXPECT_EQ(looks[1], looks[3]);
    for (const std::string& look : looks)
        EXPECT_NE(look.find("res/oven/oven_door_close"), std::string::npos) << look;

    tapSwitch(oven);
    EXPECT_EQ(reports.size(), 2u) << "the switch stays off until the owner enables it";

    // The owner's step for 6 runs before the sound and the look change.
    int bakedSoundsAtReport = -1;
    bool loopAtReport = false;
    // Replaces the fixture's callback, so it has to fill the list itself for the later comparisons
    // to hold.
    oven->stateCallback = [&](OvenNode::State state) {
        reports.push_back(state);
        if (state == OvenNode::kBakeOK) {
            bakedSoundsAtReport = countEffect("sound/baking_ok.mp3");
            loopAtReport = loopPlaying("sound/baking.mp3");
        }
    };
    oven->bakeOK();
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 6}));
    EXPECT_EQ(bakedSoundsAtReport, 0);
    EXPECT_TRUE(loopAtReport);
    EXPECT_EQ(countEffect("sound/baking_ok.mp3"), 1);
    EXPECT_FALSE(loopPlaying("sound/baking.mp3"));
    EXPECT_EQ(doorPicture(oven), "res/oven/oven_door_close.png");
    // No action may remain, or the picture change could go on and overwrite the plain closed door.
    EXPECT_EQ(oven->getDoorCloseSprite()->getNumberOfRunningActions(), 0u);
    // The report says 6 while the stored state stays 4, so the oven still counts as working and
    // the next press reports 5.
    EXPECT_EQ(oven->getState(), OvenNode::kSwitchedOn) << "bakeOK keeps the stored state";
    EXPECT_TRUE(oven->isWorking());

    oven->setSwitchEnable(true);
    tapSwitch(oven);
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 6, 5}));
    EXPECT_EQ(oven->getSwitch()->getNormalFile(), "res/oven/switch1.png");
    EXPECT_EQ(doorPicture(oven), "res/oven/door0.png");
    EXPECT_FALSE(oven->getSwitch()->isTouchEnabled());
    tapSwitch(oven);
    EXPECT_EQ(reports.size(), 4u);

    oven->openDoor();
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 6, 5, 0}));
    EXPECT_FALSE(oven->getDoorCloseSprite()->isVisible());
    EXPECT_TRUE(oven->getDoorOpenSprite()->isVisible());
}

TEST_F(OvenNodeTest, BakeOKWithoutSwitchingOnStillEndsTheLoop)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);
    // Starts the loop without the switch, so the oven is still in its initial state when bakeOK
    // ends it. The helper takes the bare name; the log shows it with sound/ in front.
    AudioHelp::getInstance()->playLoopEffect("baking.mp3");
    oven->bakeOK();
    EXPECT_EQ(reports, (std::vector<int>{6}));
    EXPECT_EQ(countEffect("sound/baking_ok.mp3"), 1);
    EXPECT_FALSE(loopPlaying("sound/baking.mp3"));
    EXPECT_EQ(oven->getState(), OvenNode::kDoorOpened);
}

TEST_F(OvenNodeTest, FoodIsDrawnAboveTheBodyAndUnderBothDoors)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);
    Sprite* food = Sprite::create("res/oven/off.png");
    oven->putinFood(food);
    Node* root = oven->getLayoutRoot();
    ASSERT_EQ(food->getParent(), root);
    EXPECT_EQ(food->getLocalZOrder(), 1);

    // Brings the child list into drawing order, so that a position in it can stand for depth.
    root->sortAllChildren();
    const std::vector<Node*>& order = root->getChildren();
    auto rank = [&order](const Node* node) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == node)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(rank(oven->getOvenSprite()), rank(food));
    EXPECT_LT(rank(food), rank(oven->getDoorOpenSprite()));
    EXPECT_LT(rank(food), rank(oven->getDoorCloseSprite()));
}

// The rectangles take only their origin through the body, so their size does
// not follow the oven's scale; the switch point goes through the oven node.
TEST_F(OvenNodeTest, RectanglesAndSwitchPointInWorldSpace)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);
    // The body (710 x 760) is centred on the oven: its corner is at (-35, 20).
    EXPECT_EQ(oven->getDoorWorldRect(), Rect(85, 305, 470, 330));
    EXPECT_EQ(oven->getSwitchWorldPosition(), Vec2(570, 740));
    // The baking screen's trays are dropped with their centre on the oven's
    // own place.
    EXPECT_TRUE(oven->getDoorWorldRect().containsPoint(kOvenPlace));

    oven->setScale(0.5f);
    // At half scale the corner moves to (142.5, 210) and the offset shrinks to (60, 142.5), giving
    // (202.5, 352.5).
    EXPECT_EQ(oven->getDoorWorldRect(), Rect(320 - 177.5f + 60, 400 - 190 + 142.5f, 470, 330));
    // The offset (250, 340) from the oven's place is halved: 320 + 125 = 445 and 400 + 170 = 570.
    EXPECT_EQ(oven->getSwitchWorldPosition(), Vec2(445, 570));
}

// Door taps count only when the owner enabled them, the oven is not working
// and the touch ends inside the door (75, 243) 560 x 430 of the body, which
// is (40, 263) to (600, 693) on the screen.
TEST_F(OvenNodeTest, DoorTapsNeedTheFlagAnIdleOvenAndTheDoor)
{
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);

    tap(320, 500);
    EXPECT_TRUE(reports.empty()) << "door taps are off by default";

    oven->setDoorTouchEnable(true);
    tap(320, 500);
    // Exactly the door's upper right corner. It lies outside getDoorWorldRect, which ends at (555,
    // 635), so the tap area is not that rectangle.
    tap(600, 693);
    EXPECT_EQ(reports, (std::vector<int>{1, 0})) << "close, then open again; edges count";
    // 10 left of the edge at 40; the next tap is 7 above the edge at 693.
    tap(30, 500);
    tap(320, 700);
    EXPECT_EQ(reports.size(), 2u) << "outside the door";

    // The two taps left the door open, and the switch still works: a press does not depend on a
    // closed door.
    oven->setSwitchEnable(true);
    tapSwitch(oven);
    ASSERT_EQ(reports.back(), OvenNode::kSwitchedOn);
    tap(320, 500);
    EXPECT_EQ(reports.size(), 3u) << "not while working";
}

// A broken layout asset is logged and the oven goes on without the missing
// parts: its reports still come, and without a body nothing can be dropped
// in or tapped.
struct BrokenLayout {
    // Also becomes the test's name once spaces are dropped, so labels must still differ in their
    // letters and digits.
    const char* label;
    const char* text;
    // A fragment of the expected log line, enough to tell which part was reported.
    const char* logged;
};

class OvenNodeBrokenLayoutTest : public OvenNodeTest, public ::testing::WithParamInterface<BrokenLayout> {};

TEST_P(OvenNodeBrokenLayoutTest, IsLoggedAndNothingCrashes)
{
    const BrokenLayout& layout = GetParam();
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(writablePath() + "res"));
    ASSERT_TRUE(files->writeStringToFile(layout.text, writablePath() + "res/OvenNode.csb"));
    // The writable folder ahead of the asset root, which still has the pictures.
    files->setSearchPaths({writablePath(), ""});

    // Creating the oven reads the layout, so the file and the search paths have to be set up by
    // now.
    OvenNode* oven = makeOven();
    ASSERT_NE(oven, nullptr);
    EXPECT_GE(countLogged(layout.logged), 1) << layout.label;

    Sprite* food = Sprite::create();
    oven->putinFood(food);
    EXPECT_NE(food->getParent(), nullptr);
    oven->closeDoor();
    oven->setSwitchEnable(true);
    // With no usable button there is nothing to tap, so the press goes straight to the handler,
    // with a null sender.
    if (oven->getSwitch())
        tapSwitch(oven);
    else
        oven->onSwitchCallback(nullptr, ui::Widget::TouchEventType::ENDED);
    oven->bakeOK();
    // Called directly in each case: the handler does not ask whether the switch is enabled, so no
    // setSwitchEnable is needed.
    oven->onSwitchCallback(nullptr, ui::Widget::TouchEventType::ENDED);
    oven->openDoor();
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 6, 5, 0})) << layout.label;
    oven->reset();
    (void)oven->getSwitchWorldPosition();

    if (!oven->getOvenSprite()) {
        EXPECT_TRUE(oven->getDoorWorldRect().isEmpty());
        oven->setDoorTouchEnable(true);
        // Edges count as inside, so an empty rectangle at the origin could still catch a tap at
        // (0, 0).
        tap(0, 0);
        tap(320, 400);
        EXPECT_EQ(reports.size(), 5u) << layout.label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, OvenNodeBrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"not a layout", "this is not JSON", "res/OvenNode.csb did not load"},
        BrokenLayout{"no children", R"({"type": "Node"})", "has no \"oven\""},
        BrokenLayout{"no body",
                     R"({"children": [
                         {"type": "Sprite", "name": "oven_door_close", "file": "res/oven/oven_door_close.png"},
                         {"type": "Sprite", "name": "oven_door_open", "file": "res/oven/oven_door_open.png"},
                         {"type": "Button", "name": "switch1", "normal": "res/oven/off.png", "position": [250, 340]},
                         {"type": "Sprite", "name": "switch3", "file": "res/oven/switch3.png"}]})",
                     "has no \"oven\""},
        BrokenLayout{"the switch a picture",
                     R"({"children": [
                         {"type": "Sprite", "name": "oven", "file": "res/oven/oven.png"},
                         {"type": "Sprite", "name": "oven_door_close", "file": "res/oven/oven_door_close.png"},
                         {"type": "Sprite", "name": "oven_door_open", "file": "res/oven/oven_door_open.png"},
                         {"type": "Sprite", "name": "switch1", "file": "res/oven/off.png"}]})",
                     "\"switch1\" of res/OvenNode.csb is not a button"}),
    [](const ::testing::TestParamInfo<BrokenLayout>& info) {
        std::string name;
        // gtest accepts only letters, digits and underscores in these names: "no children" becomes
        // "nochildren". The cast keeps isalnum defined where char is signed.
        for (const char* c = info.param.label; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });
