// The picture button: touch phases, who takes a touch, swallowing, looks.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "UiTestSupport.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::Widget;
using namespace uitest;

namespace {

// Puts one button into a running scene and records its touch phases in `events`. Coordinates in
// the tests are scene positions, so they depend on the button's place and size set here.
class ButtonTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        // 240 x 120, centred at (320, 480): x 200..440, y 420..540.
        button = Button::create(kPicture240x120, kPicture240x120, kPicture240x120);
        button->setPosition(320, 480);
        scene->addChild(button);
        recordPhases(button, &events);
        runScene(scene);
    }

    // Runs a frame after the touch, so the checks that follow see the state once the frame has
    // handled it. Tests that need several moves before a frame call the touch functions directly.
    void press(float x, float y)
    {
        touchDown(0, x, y);
        stepFrames(1);
    }
    void release(float x, float y)
    {
        touchUp(0, x, y);
        stepFrames(1);
    }

    Scene* scene = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

TEST_F(ButtonTest, OnlyAReleaseOnTheButtonEnds)
{
    press(320, 480);
    EXPECT_TRUE(button->isHighlighted());
    release(330, 470);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(button->isHighlighted());

    // Slid off and released outside: cancelled, and not pressed once outside.
    events.clear();
    press(320, 480);
    // 600 is beyond the right edge at 440. The highlight must go while the finger is still down,
    // before any release.
    touchMove(0, 600, 480);
    stepFrames(1);
    EXPECT_FALSE(button->isHighlighted());
    release(600, 480);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "cancelled"}));

    // Slid off and back on: still counts.
    events.clear();
    press(320, 480);
    touchMove(0, 600, 480);
    // Back inside 200..440 by 420..540. Both moves are sent before the next frame and both are
    // reported, so they are not merged into one.
    touchMove(0, 300, 500);
    stepFrames(1);
    EXPECT_TRUE(button->isHighlighted());
    release(300, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "moved", "ended"}));

    // A cancelled touch is cancelled wherever it is.
    events.clear();
    press(320, 480);
    touchCancel(0, 320, 480);
    stepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(ButtonTest, WhoTakesATouch)
{
    struct Case {
        const char* name;
        // Runs once the button is in the scene and being recorded, so a case changes a live button
        // or its parent.
        std::function<void(Button*, Node* parent)> setUp;
        bool takes;
    };
    const Case cases[] = {
        {"plain", [](Button*, Node*) {}, true},
        {"transparent", [](Button* b, Node*) { b->setOpacity(0); }, true},
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }, false},
        {"parent hidden", [](Button*, Node* p) { p->setVisible(false); }, false},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }, false},
        {"not touchable", [](Button* b, Node*) { b->setTouchEnabled(false); }, false},
        // Scaled by 2 about its centre: (450, 480) is now on it.
        {"scaled", [](Button* b, Node*) { b->setScale(2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        Button* b = Button::create(kPicture240x120);
        // The button spans y 140..260 here, clear of the fixture's button at 420..540, so only the
        // new one can take the tap.
        b->setPosition(320, 200);
        parent->addChild(b);
        scene->addChild(parent);
        std::vector<std::string> heard;
        recordPhases(b, &heard);
        c.setUp(b, parent);
        // Unscaled, the button ends at x = 440. Doubled about its centre it spans 80..560, so a
        // tap at 540 lands only if the touch test takes the scale into account.
        float x = std::string(c.name) == "scaled" ? 540 : 320;
        tap(x, 200);
        EXPECT_EQ(!heard.empty() && heard.back() == "ended", c.takes);
        // A button that takes no touch must stay silent, so a lone "began" or "cancelled" fails
        // here as well.
        EXPECT_EQ(heard.empty(), !c.takes);
        // Clears the spot, since the next case puts its button at the same position.
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, ATakenTouchIsSwallowedUnlessSwallowingIsOff)
{
    // A full-screen listener node drawn below the button.
    Node* below = Node::create();
    below->setContentSize(Size(640, 960));
    // The negative order puts the node beneath the button, so the button is offered the touch
    // first and decides whether it goes further.
    scene->addChild(below, -1);
    std::vector<std::string> heard;
    addRecordingListener(below, &heard, "below:");

    tap(320, 480);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(events.back(), "ended");

    tap(50, 50);  // beside the button
    EXPECT_EQ(heard, (std::vector<std::string>{"below:began", "below:ended"}));

    heard.clear();
    // With swallowing off the button still handles the touch, but the node below hears the same
    // touch too.
    button->setSwallowTouches(false);
    tap(320, 480);
    EXPECT_EQ(heard, (std::vector<std::string>{"below:began", "below:ended"}));
    EXPECT_EQ(events.back(), "ended");
}

TEST_F(ButtonTest, PicturesFollowTheState)
{
    Button* b = Button::create(kPicture100x100, kOther100x100, kThird100x100);
    b->setPosition(100, 100);
    // Enlarges the picture while pressed. The scale goes on the pressed renderer alone, so a scale
    // set on the button itself is never overwritten.
    b->setPressedActionEnabled(true);
    scene->addChild(b);
    EXPECT_EQ(b->getContentSize(), Size(100, 100));
    EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());

    touchDown(1, 100, 100);
    stepFrames(1);
    EXPECT_EQ(b->getShownRenderer(), b->getRendererPressed());
    EXPECT_FLOAT_EQ(b->getRendererPressed()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);  // the button's own scale is the game's
    touchUp(1, 100, 100);
    stepFrames(1);
    EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScale(), 1.0f);

    b->setEnabled(false);
    // No frame runs in between: setEnabled switches the picture at once.
    EXPECT_EQ(b->getShownRenderer(), b->getRendererDisabled());
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    // A picture made for the disabled state is shown in its own colours; the tint is only for the
    // fallback below.
    EXPECT_EQ(b->getRendererDisabled()->getColor(), Color3B::WHITE);

    // Without a disabled picture: the normal one, greyed.
    b->loadTextureDisabled("");
    EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
    EXPECT_EQ(b->getRendererNormal()->getColor(), Button::DISABLED_TINT);
    b->setEnabled(true);
    // The tint sits on the normal picture itself, so enabling has to take it off again or the
    // button would stay grey.
    EXPECT_EQ(b->getRendererNormal()->getColor(), Color3B::WHITE);

    // Pictures swapped later: the size follows the normal one.
    b->loadTextures(kPicture240x120, kPicture240x120, kPicture240x120);
    EXPECT_EQ(b->getContentSize(), Size(240, 120));
    EXPECT_EQ(b->getNormalFile(), kPicture240x120);
    // The renderers sit in the middle of the button, so the change from 100 x 100 to 240 x 120
    // must move them to (120, 60), including one that is not shown.
    EXPECT_EQ(b->getRendererDisabled()->getPosition(), Vec2(120, 60));

    // A title is made on first use and sits in the middle.
    EXPECT_EQ(b->getTitleRenderer(), nullptr);
    b->setTitleText("Go");
    ASSERT_NE(b->getTitleRenderer(), nullptr);
    EXPECT_EQ(b->getTitleText(), "Go");
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), Vec2(120, 60));
}

TEST_F(ButtonTest, AMissingPictureLeavesAnEmptyWidgetThatTakesNoTouch)
{
    // Has to exist before the button, because the missing picture is logged during create.
    LogCapture logs;
    Button* b = Button::create("no/such/picture.png");
    ASSERT_NE(b, nullptr);
    // Creation still succeeds, but without a picture the size is zero. That leaves no area to hit,
    // so even a tap exactly on its position is ignored below.
    EXPECT_EQ(b->getContentSize(), Size(0, 0));
    EXPECT_TRUE(b->getRendererNormal()->isEmpty());
    EXPECT_TRUE(logs.contains("no/such/picture.png"));
    b->setPosition(50, 50);
    scene->addChild(b);
    std::vector<std::string> heard;
    recordPhases(b, &heard);
    tap(50, 50);
    EXPECT_TRUE(heard.empty());
}

// Removing the button drops the scene's reference while the button is still reporting the touch,
// so it has to stay alive until its listeners have run. The click must be counted all the same,
// and a second tap in the same place must find nothing.
TEST_F(ButtonTest, TheCallbackMayRemoveTheButton)
{
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->addTouchEventListener([&](Ref* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED)
            static_cast<Node*>(sender)->removeFromParent();
    });
    tap(320, 480);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(320, 480);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
