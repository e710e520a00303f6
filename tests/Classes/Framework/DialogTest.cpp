// The modal pop-up: its layout, one answer per dialog, the shrink, the
// sounds, the order of callback and removal, and the touches it keeps from
// the screen below.
#include <gtest/gtest.h>

#include "../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Dialog.h"
#include "kiln/label/Label.h"
#include "kiln/menu/Menu.h"
#include "kiln/menu/MenuItemSprite.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Scale9Sprite.h"

using namespace kiln;

namespace {

// A dialog whose building failed: none of its parts exist.
class BrokenDialog : public Dialog {
public:
    // Calls neither create nor init, so the parts stay as the constructor left them; only
    // panelSize is filled in. After autorelease the caller holds no reference of its own, so the
    // object must be used before the frame ends or be retained.
    static BrokenDialog* make()
    {
        BrokenDialog* dialog = new BrokenDialog();
        dialog->autorelease();
        dialog->panelSize = Size(504, 360);
        return dialog;
    }
    bool init() override { return false; }
};

// Puts one touchable node under the dialogs and counts the touches that reach it and the positive
// answers. gtest makes a new fixture for each test, so the counters start at 0 every time.
class DialogTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        // The layer owns this node once it is added; the fixture keeps only a plain pointer for as
        // long as the scene lives.
        below = DragNode::create("content/common/button/btn_home.png");
        below->setPosition(100, 200);
        below->touchBeganCallback = [this](DragNode*, Vec2) { ++belowTouches; };
        layer->addChild(below);
        runScene(scene);
    }

    // Opens a dialog with the fixture's own callback, which counts the yes answers and checks that
    // the very pointer given to create comes back. The negative callback is left unset, which the
    // dismiss test relies on.
    Dialog* show(int type, Size size = Size(504, 360))
    {
        Dialog* dialog = Dialog::create(size, &userData, type);
        dialog->setContentText("Are you sure you want to leave this page?");
        scene->addChild(dialog, 9999, 9999);
        dialog->setPosition(Vec2::ZERO);
        dialog->positiveCallback = [this](void* data) {
            ++positive;
            EXPECT_EQ(data, &userData);
            EXPECT_NE(openDialog(), nullptr) << "the callback runs before the removal";
        };
        // One frame passes with the dialog in the scene before a test looks at it or taps it.
        stepFrames(1);
        return dialog;
    }
    // Finds a button by its tag inside the dialog's menu. The result is null when the menu has no
    // child with that tag or the child is of another type, as with the no button of an ok dialog,
    // which is not in the menu.
    MenuItemSprite* button(Dialog* dialog, int marker)
    {
        return dynamic_cast<MenuItemSprite*>(dialog->getButtonMenu()->getChildByTag(marker));
    }

    Scene* scene = nullptr;
    DragNode* below = nullptr;
    int belowTouches = 0;
    int positive = 0;
    int userData = 0;
};

TEST_F(DialogTest, LayoutOfAYesNoDialog)
{
    // Type 2 gives yes and no, type 1 only the ok button.
    Dialog* dialog = show(2);
    LayerColor* mask = dialog->getMaskLayer();
    EXPECT_EQ(mask->getColor4B(), Color4B(0, 0, 0, 160));
    EXPECT_EQ(mask->getContentSize(), Size(640, 960));

    Scale9Sprite* panel = dialog->getDialogPanel();
    EXPECT_EQ(panel->getParent(), mask);
    EXPECT_EQ(panel->getContentSize(), Size(504, 360));
    // The middle of the 640 by 960 screen.
    EXPECT_EQ(panel->getPosition(), Vec2(320, 480));
    EXPECT_FLOAT_EQ(panel->getInsetLeft(), 10);
    EXPECT_FLOAT_EQ(panel->getInsetTop(), 10);

    Label* content = dialog->getContentLabel();
    EXPECT_EQ(content->getParent(), panel);
    // Positions inside the panel follow from its size: 252 is half of 504, and 216 is 0.6 of 360.
    // The text box is 0.7 of the width and half of the height, 180.
    EXPECT_FLOAT_EQ(content->getPositionX(), 252);
    EXPECT_FLOAT_EQ(content->getPositionY(), 216);
    EXPECT_FLOAT_EQ(content->getDimensions().width, 504 * 0.7f);
    EXPECT_FLOAT_EQ(content->getDimensions().height, 180);
    EXPECT_FLOAT_EQ(content->getFontSize(), 40);
    EXPECT_EQ(content->getTextColor(), Color4B::WHITE);
    EXPECT_EQ(content->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(content->getFontFile(), "fonts/Chewy.ttf");
    EXPECT_GT(content->getStringNumLines(), 1u) << "the question wraps inside 70 % of the panel";

    Menu* menu = dialog->getButtonMenu();
    EXPECT_FLOAT_EQ(menu->getPositionX(), 252);
    // 0.2 of the panel height: 360 * 0.2 = 72.
    EXPECT_FLOAT_EQ(menu->getPositionY(), 72);
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    MenuItemSprite* yes = button(dialog, Dialog::kPositiveMarker);
    MenuItemSprite* no = button(dialog, Dialog::kNegativeMarker);
    // Stops here if a button is missing, since the checks below dereference both.
    ASSERT_TRUE(yes && no);
    // 160-wide buttons, 30 apart, centred on the menu.
    EXPECT_FLOAT_EQ(yes->getPositionX(), -95);
    // Half a button and half the gap: 80 + 15 = 95 to either side of the menu's middle.
    EXPECT_FLOAT_EQ(no->getPositionX(), 95);
    EXPECT_EQ(dialog->getPositiveLabel()->getTextColor(), Color4B(250, 110, 2, 255));
    EXPECT_FLOAT_EQ(dialog->getPositiveLabel()->getFontSize(), 30);
}

TEST_F(DialogTest, AnOkDialogShowsOneCentredButton)
{
    // The panel is 1.2 times the usual one in both directions, 504 to 604.8 and 360 to 432.
    Dialog* dialog = show(1, Size(604.8f, 432));
    Menu* menu = dialog->getButtonMenu();
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    MenuItemSprite* ok = button(dialog, Dialog::kPositiveMarker);
    ASSERT_NE(ok, nullptr);
    // Button positions count from the menu's own position, so a lone button sits at 0 and not at
    // -95.
    EXPECT_FLOAT_EQ(ok->getPositionX(), 0);
    EXPECT_EQ(ok->getContentSize(), Size(180, 80)) << "the ok picture";
}

TEST_F(DialogTest, YesShrinksThePanelInThreeTenthsThenCallsBackOnceSilentlyAndGoes)
{
    Dialog* dialog = show(2);
    // The dialog leaves its parent during this test, and getParent is still read afterwards.
    // Without this reference the object could be gone by then; the release at the end balances it.
    dialog->retain();
    clearSounds();
    tapNode(button(dialog, Dialog::kPositiveMarker));
    tapNode(button(dialog, Dialog::kPositiveMarker));  // a second, quick tap
    // The first answer disables the menu, which is what keeps the second tap from starting another
    // shrink and another callback.
    EXPECT_FALSE(dialog->getButtonMenu()->isEnabled());
    float scale = dialog->getDialogPanel()->getScale();
    // Below 1 the shrink has begun, above 0.001 it has not finished; the callback must still be
    // waiting at this point.
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, 0.001f);
    EXPECT_EQ(positive, 0);

    runFor(0.3f);
    EXPECT_EQ(positive, 1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(effectsPlayed().empty()) << "yes plays nothing of its own";
    // Time enough for a late answer from the second tap to show up, if it had been taken.
    runFor(1.0f);
    EXPECT_EQ(positive, 1);
    dialog->release();
}

TEST_F(DialogTest, NoPlaysTheDismissSoundEvenWithoutACallback)
{
    Dialog* dialog = show(2);
    clearSounds();
    tapNode(button(dialog, Dialog::kNegativeMarker));
    // A little more than the 0.3 s shrink, so the removal is over when the checks run.
    runFor(0.35f);
    // Compares the whole list, so a second sound or a click sound beside the dismiss sound would
    // fail as well.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/popup_dismiss.mp3"});
    EXPECT_EQ(positive, 0);
    EXPECT_EQ(openDialog(), nullptr);

    int negative = 0;
    Dialog* second = show(2);
    second->negativeCallback = [&](void*) {
        ++negative;
        // The sounds are not cleared between the two dialogs: one dismiss came from the first, and
        // the second must already be counted when this callback runs.
        EXPECT_EQ(countEffect("sound/popup_dismiss.mp3"), 2) << "the sound comes first";
    };
    tapNode(button(second, Dialog::kNegativeMarker));
    runFor(0.35f);
    EXPECT_EQ(negative, 1);
}

TEST_F(DialogTest, TouchesBelowTheDialogReachNothingUntilItIsGone)
{
    // A first tap without a dialog shows that the node does take touches; otherwise the unchanged
    // count below would prove nothing.
    tap(100, 200);
    EXPECT_EQ(belowTouches, 1);
    Dialog* dialog = show(2);
    // The point lies outside the panel: 360 high around y 480, the panel begins at y 300, and this
    // tap is at 200. So it is the area around the panel that holds the touch back.
    tap(100, 200);
    EXPECT_EQ(belowTouches, 1);
    tapNode(button(dialog, Dialog::kPositiveMarker));
    runFor(0.35f);
    tap(100, 200);
    // The first tap and this one make 2; the one made under the dialog was not kept for later.
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(DialogTest, ATitleGoesToTheTitleAloneCentredOnThePanel)
{
    Dialog* dialog = show(2);
    dialog->setTitleText("Title");
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "Title");
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to leave this page?");
    EXPECT_FLOAT_EQ(dialog->getTitleLabel()->getPositionX(), 252);
    // 0.75 of the panel height, 360 * 0.75 = 270, which puts the title above the text at 216.
    EXPECT_FLOAT_EQ(dialog->getTitleLabel()->getPositionY(), 270);
    EXPECT_FLOAT_EQ(dialog->getTitleLabel()->getFontSize(), 50);
}

TEST_F(DialogTest, TheHiddenNoButtonOfAnOkDialogStaysUsable)
{
    Dialog* dialog = show(1);
    runFor(0.1f);  // past the frame that released what nobody held
    // The menu of an ok dialog has one child, so it does not keep the no button alive. The dialog
    // has to hold that button and its label itself for this call to work after a frame has passed.
    dialog->setNegativeBtnText("later");
    ASSERT_NE(dialog->getNegativeLabel(), nullptr);
    EXPECT_EQ(dialog->getNegativeLabel()->getString(), "later");
    dialog->setPositiveBtnText("fine");
    EXPECT_EQ(dialog->getPositiveLabel()->getString(), "fine");
}

TEST_F(DialogTest, NewButtonsFromSetSelectBtnAreBothShown)
{
    Dialog* dialog = show(1);
    dialog->setSelectBtn("btn_yes.png", "btn_no.png");
    EXPECT_EQ(dialog->getButtonMenu()->getChildrenCount(), 2u);
    clearSounds();
    // The new no button must carry the same tag to be found here, and the dismiss sound shows that
    // it is wired to the dialog and not merely drawn.
    tapNode(button(dialog, Dialog::kNegativeMarker));
    runFor(0.35f);
    EXPECT_EQ(countEffect("sound/popup_dismiss.mp3"), 1);
}

// The two ways screens ask: on the running scene at z-order and tag 9999,
// at the visible origin, with the text; a question has yes and no, a
// message only ok, whose tap calls the positive callback.
TEST_F(DialogTest, QuestionsAndMessagesGoOnTheRunningSceneForTheBackKeyToFind)
{
    // Both ways of asking have the same signature, so one loop can call them through a function
    // pointer and hold them to the same checks.
    struct Case {
        const char* what;
        Dialog* (*show)(Size, const std::string&);
        int type;
        size_t buttons;
    };
    const Case cases[] = {
        {"question", &Dialog::showQuestion, 2, 2},
        {"message", &Dialog::showMessage, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog* dialog = c.show(Size(604.8f, 432), "Your image has been saved to your Camera Roll!");
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(openDialog(), dialog);
        EXPECT_EQ(dialog->getParent(), scene);
        EXPECT_EQ(dialog->getLocalZOrder(), 9999);
        EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
        EXPECT_EQ(dialog->getDialogType(), c.type);
        EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(604.8f, 432));
        EXPECT_EQ(dialog->getContentLabel()->getString(), "Your image has been saved to your Camera Roll!");
        ASSERT_EQ(dialog->getButtonMenu()->getChildrenCount(), c.buttons);
        int answered = 0;
        // The functions take only a size and a text, so the callback is set on the returned
        // dialog, before the tap that needs it.
        dialog->positiveCallback = [&](void*) { ++answered; };
        stepFrames(1);
        tapNode(button(dialog, Dialog::kPositiveMarker));
        runFor(0.35f);
        EXPECT_EQ(answered, 1);
        // The next row needs this too: openDialog must then find the new dialog and not this one.
        EXPECT_EQ(openDialog(), nullptr);
    }
}

TEST_F(DialogTest, NothingIsShownWithoutARunningScene)
{
    // Takes the running scene away. The fixture's scene and node pointers may be stale from here
    // on and are not used again.
    director()->reset();
    EXPECT_EQ(Dialog::showMessage(Size(504, 360), "text"), nullptr);
    EXPECT_EQ(Dialog::showQuestion(Size(504, 360), "text"), nullptr);
}

TEST_F(DialogTest, ADialogWhoseBuildingFailedCopesWithItsMissingParts)
{
    BrokenDialog* dialog = BrokenDialog::make();
    int called = 0;
    dialog->positiveCallback = [&](void*) { ++called; };
    // None of the labels, buttons or the menu exists, so each setter has to check its part before
    // using it.
    dialog->setContentText("text");
    dialog->setTitleText("title");
    dialog->setPositiveBtnText("yes");
    dialog->setNegativeBtnText("no");
    dialog->setSelectBtn("btn_yes.png", "btn_no.png");
    dialog->refreshPosition();
    // With no panel to shrink, the answer is given at once: the count is 1 before any frame has
    // passed. A null sender ends in the positive callback.
    dialog->onClick(nullptr);
    EXPECT_EQ(called, 1);
    // Lets the autoreleased dialog go while the counter its callback refers to still exists.
    stepFrames(1);
}

}  // namespace
