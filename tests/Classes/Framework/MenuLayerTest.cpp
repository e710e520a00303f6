// The menu card's timeline: small in the corner, into the middle from 0.5 s
// to 1.5 s, away on a release or at 5 s, gone 1 s after it left.
#include <gtest/gtest.h>

#include "../ScreenTest.h"
#include "BWVisibleRect.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameUILayoutLayer.h"
#include "MenuLayer.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

class MenuLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SceneManager::replaceTheScene<ClassicMixScene>(false, -1);
        stepFrames(1);
        screen = running<ClassicMixScene>();
        screen->getUILayoutLayer()->showMenuUILayout(true);
        stepFrames(1);
    }

    MenuLayer* card() const
    {
        for (Node* child : screen->getUILayer()->getChildren())
            if (MenuLayer* menu = dynamic_cast<MenuLayer*>(child))
                return menu;
        return nullptr;
    }
    MenuLayer* openCard()
    {
        tapNode(screen->getUILayoutLayer()->menuButton);
        return card();
    }
    static void expectAt(const Node* node, Vec2 point, const char* when)
    {
        EXPECT_NEAR(node->getPositionX(), point.x, 0.5f) << when;
        EXPECT_NEAR(node->getPositionY(), point.y, 0.5f) << when;
    }

    ClassicMixScene* screen = nullptr;
};

TEST_F(MenuLayerTest, TheCardFliesToTheMiddleAndLeavesByItselfAtFiveSeconds)
{
    MenuLayer* menu = openCard();
    ASSERT_NE(menu, nullptr);
    Sprite* frame = menu->getMenuFrame();
    const Vec2 corner = BWVisibleRect::getPositionAdapted(Vec2(50, 800), BorderType::LEFT, BorderType::TOP);
    expectAt(frame, corner, "t = 0");
    EXPECT_FLOAT_EQ(frame->getScale(), 0.1f);
    EXPECT_TRUE(menu->getBlockTouches());
    EXPECT_TRUE(menu->getCanClose());
    EXPECT_EQ(menu->getMenuPicture()->getParent(), frame);
    EXPECT_EQ(menu->getMenuPicture()->getPosition(), frame->getAnchorPointInPoints());
    EXPECT_NE(menu->getMenuPicture()->getDescriptionPicture().find("menu_hotdog.png"), std::string::npos);
    EXPECT_EQ(frame->getChildrenCount(), 1u) << "no ticks";

    runFor(0.45f);
    expectAt(frame, corner, "before 0.5 s");
    runFor(1.1f);
    expectAt(frame, Vec2(320, 480), "after 1.5 s");
    EXPECT_FLOAT_EQ(frame->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(frame->getRotation(), 360.0f);

    // Both 5 s timers fall in one frame: the card's own, which allows
    // closing, then the show's, which forbids it again and sends it away.
    bool sawClosingStart = false;
    for (int i = 0; i < framesFor(3.6f) && card(); ++i) {
        stepFrames(1);
        if (!menu->getCanClose())
            sawClosingStart = true;
        else
            EXPECT_FALSE(sawClosingStart) << "closing is not allowed again";
    }
    EXPECT_TRUE(sawClosingStart);
    ASSERT_EQ(card(), menu);
    // A release during the exit does not start it again.
    tap(320, 480);
    runFor(0.5f);
    EXPECT_EQ(card(), menu);
    runFor(0.6f);
    EXPECT_EQ(card(), nullptr) << "gone 1 s after the exit began";

    // The screen's buttons hear touches again.
    EXPECT_NE(openCard(), nullptr);
}

TEST_F(MenuLayerTest, AReleaseSendsTheCardAwayAtOnceAndTouchesAreSwallowedMeanwhile)
{
    MenuLayer* menu = openCard();
    ASSERT_NE(menu, nullptr);
    Sprite* frame = menu->getMenuFrame();
    frame->retain();
    runFor(0.1f);
    tapNode(screen->getUILayoutLayer()->menuButton);
    EXPECT_EQ(card(), menu) << "the button under the card hears nothing";
    // Released before its entrance began: the card goes straight back to
    // the corner, shrinking, and never comes to the middle.
    runFor(0.55f);
    EXPECT_FLOAT_EQ(frame->getScale(), 0.2f);
    runFor(0.3f);
    EXPECT_EQ(card(), menu);
    EXPECT_FLOAT_EQ(frame->getScale(), 0.2f);
    EXPECT_LT(frame->getPositionX(), 100.0f);
    runFor(0.2f);
    EXPECT_EQ(card(), nullptr);
    expectAt(frame, Vec2(50, 960 - 200), "where it leaves");
    EXPECT_FLOAT_EQ(frame->getScale(), 0.2f);
    frame->release();
}

// Once the card is on its way out, neither a further release nor the 5 s
// timer starts the 1 s exit again: the card is gone 1 s after it first left.
TEST_F(MenuLayerTest, AnExitUnderWayIsNotStartedAgain)
{
    struct Case {
        const char* what;
        float releaseAt;      // the release that starts the exit
        float secondRelease;  // after the first, 0 for none
    };
    const Case cases[] = {
        {"a second release", 0.2f, 0.5f},
        {"a second release and the timer", 4.3f, 0.4f},
        {"the timer", 4.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuLayer* menu = openCard();
        ASSERT_NE(menu, nullptr);
        runFor(c.releaseAt);
        tap(320, 480);
        float sinceExit = 0;
        if (c.secondRelease > 0) {
            runFor(c.secondRelease);
            tap(320, 480);
            sinceExit = c.secondRelease + 2.0f / 60;
        }
        runFor(0.9f - sinceExit);
        EXPECT_EQ(card(), menu) << "still leaving";
        runFor(0.2f);
        EXPECT_EQ(card(), nullptr) << "gone 1 s after the exit began";
        runFor(1.0f);
    }
}

// A line without a picture: the menu button logs and opens no card, so no
// dim layer is left over the screen, whose buttons still hear touches.
TEST_F(MenuLayerTest, AnIndexOutsideThePicturesIsRefused)
{
    for (int index : {5, -1, 100}) {
        MenuLayer* menu = MenuLayer::create();
        ASSERT_NE(menu, nullptr);
        clearLog();
        EXPECT_FALSE(menu->showMenu(index, true)) << index;
        EXPECT_EQ(menu->getMenuPicture(), nullptr) << index;
        EXPECT_EQ(countLogged("no picture for index"), 1) << index;
    }
    EXPECT_TRUE(MenuLayer::create()->showMenu(4, true));

    GameDataManager::getInstance()->packIndex = 5;
    clearLog();
    tapNode(screen->getUILayoutLayer()->menuButton);
    EXPECT_EQ(countLogged("no picture for index 5"), 1);
    EXPECT_EQ(card(), nullptr);
    runFor(6.5f);
    GameDataManager::getInstance()->packIndex = 1;
    EXPECT_NE(openCard(), nullptr) << "the button hears the next tap";
}

TEST_F(MenuLayerTest, AMarkedIngredientShowsItsTickAfterOneSecond)
{
    MenuLayer::sIngredientVector[2][3] = true;
    MenuLayer* menu = MenuLayer::create();
    menu->showMenu(2, true);
    MenuLayer::sIngredientVector[2][3] = false;
    screen->addChildToUILayer(menu);
    Sprite* tick = nullptr;
    for (Node* child : menu->getMenuFrame()->getChildren())
        if (child != menu->getMenuPicture())
            tick = dynamic_cast<Sprite*>(child);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->getPosition(), Vec2(70, 400));
    EXPECT_FLOAT_EQ(tick->getScale(), 0.2f);
    EXPECT_EQ(tick->getOpacity(), 0);
    runFor(1.8f);
    EXPECT_EQ(tick->getOpacity(), 255);
    EXPECT_FLOAT_EQ(tick->getScale(), 1.0f);
}

}  // namespace
