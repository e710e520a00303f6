// The nine-slice control button: its size, its touch events and its look.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "UiTestSupport.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/ui/ControlButton.h"

using namespace kiln;
using kiln::ui::ControlButton;
using namespace uitest;

namespace {

// Adds nothing to the engine set-up; each test creates the button it needs, as the backgrounds
// differ.
class ControlButtonTest : public EngineTest {};

TEST_F(ControlButtonTest, StretchesItsBackgroundAndReportsReleasesInsideAndOutside)
{
    Scene* scene = Scene::create();
    // A 40 x 40 nine-slice picture drawn at 64 x 64, centred at (100, 100).
    ControlButton* button = ControlButton::create("dialog/popup_bg.png", Rect(10, 10, 20, 20));
    ASSERT_NE(button, nullptr);
    // Until a preferred size is set, the button takes the size of its picture.
    EXPECT_EQ(button->getContentSize(), Size(40, 40));
    button->setPreferredSize(Size(64, 64));
    EXPECT_EQ(button->getContentSize(), Size(64, 64));
    EXPECT_EQ(button->getBackgroundSprite()->getPreferredSize(), Size(64, 64));
    Node* title = Node::create();
    button->setTitleLabel(title);
    // The title goes to the middle of the stretched button, 64 / 2 = 32 on both axes, not the
    // middle of the 40 x 40 picture.
    EXPECT_EQ(title->getPosition(), Vec2(32, 32));
    button->setTitle("Buy");  // the title node is not a label: only kept
    EXPECT_EQ(button->getTitleLabel(), title);
    EXPECT_EQ(button->getTitle(), "Buy");
    button->setPosition(100, 100);
    scene->addChild(button);
    std::vector<std::string> events;
    recordPhases(button, &events);
    runScene(scene);

    // At its picture size the button would only reach from 80 to 120, so this tap also shows that
    // the touch area follows the preferred size.
    tap(130, 130);  // inside: 68..132
    touchDown(0, 100, 100);
    stepFrames(1);
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), ControlButton::PRESSED_TINT);
    // The right edge is at 132, so this release is outside. No move was sent before it, so the
    // position of the release itself decides between "ended" and "cancelled".
    touchUp(0, 140, 100);
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended", "began", "cancelled"}));
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), Color3B::WHITE);

    events.clear();
    button->setEnabled(false);
    // The tint changes inside setEnabled, without waiting for a frame or a touch.
    EXPECT_EQ(button->getBackgroundSprite()->getColor(), ControlButton::DISABLED_TINT);
    tap(100, 100);
    EXPECT_TRUE(events.empty());
}

TEST_F(ControlButtonTest, AMissingBackgroundIsLoggedAndLeavesItEmpty)
{
    // Capturing starts before create, which is where the missing file is reported.
    LogCapture logs;
    ControlButton* button = ControlButton::create("no/such/bg.png");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(logs.contains("no/such/bg.png"));
    // The background sprite exists even when its picture does not, so it can be used without a
    // null check.
    EXPECT_TRUE(button->getBackgroundSprite()->isEmpty());
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
}

}  // namespace
