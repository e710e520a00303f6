/*
 * Checks the button bar through its public button pointers: where each show method puts its
 * button, which taps reach the callback, and how the entrances run over time. The fixture puts one
 * bar into a running scene and gathers the tag of every reported button in a list that the tests
 * compare. Timeline tests move through a shared frame counter, so that taps made on the way do not
 * shift the later checks. Placement is measured by turning a node's position, anchor and size into
 * distances from the screen edges.
 */
#include "GameUILayoutLayer.h"

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "VKXMoreGameButton.h"
#include "VKXMoreGameManager.h"
#include "kiln/action/RotateBy.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using kiln::Node;
using kiln::Vec2;
using kiln::ui::Button;

namespace {

// Distances from a node's unscaled box to the screen edges (640 x 960 here).
struct Edges {
    float left, right, top, bottom;
};

// Works in the parent's coordinates, so the parent has to sit at the screen's origin. A 100 x 80
// node with a centred anchor at (60, 910) has its lower left corner at (10, 870): left 10, right
// 640 - 110 = 530, top 960 - 950 = 10, bottom 870.
Edges edgesOf(const Node* node)
{
    kiln::Size size = node->getContentSize();
    Vec2 anchor = node->getAnchorPoint();
    Vec2 p = node->getPosition();
    float x0 = p.x - anchor.x * size.width;
    float y0 = p.y - anchor.y * size.height;
    // The values are matched to the fields by position, so they must stay in the order left,
    // right, top, bottom.
    return {x0, 640 - (x0 + size.width), 960 - (y0 + size.height), y0};
}

}  // namespace

// A running scene with one bar whose taps are collected.
class GameUILayoutLayerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The manager is shared by all tests, so panels recorded by an earlier one would otherwise
        // show up in getShows().
        VKXMoreGameManager::getInstance()->reset();
        scene = kiln::Scene::create();
        bar = GameUILayoutLayer::create();
        // A null button is recorded as -100, which no button here has as its tag, so it would show
        // up in a comparison instead of crashing.
        bar->buttonCallback = [this](Button* button) { pressed.push_back(button ? button->getTag() : -100); };
        scene->addChild(bar, 10);
        runScene(scene);
    }

    // Takes the node's anchor point to world space, then shifts it to the middle of the box:
    // nothing for a centred anchor, (50, 40) for a 100 x 80 node anchored at its corner. The shift
    // uses the unscaled size, so a scaled node needs a centred anchor. The node must have a
    // parent.
    Vec2 centreOf(const Node* node) const
    {
        return node->getParent()->convertToWorldSpace(node->getPosition()) +
               Vec2((0.5f - node->getAnchorPoint().x) * node->getContentSize().width,
                    (0.5f - node->getAnchorPoint().y) * node->getContentSize().height);
    }
    // Taps the middle of the node: two frames.
    void tapOn(const Node* node)
    {
        Vec2 p = centreOf(node);
        tap(p.x, p.y);
        _frames += 2;
    }
    // Runs until `t` seconds after the set-up (counting the taps' frames).
    void runTo(float t)
    {
        int target = framesFor(t);
        stepFrames(target - _frames);
        _frames = target;
    }
    // Looks at the bar's direct children only. A count above 1 reveals a button made twice, which
    // a lookup by tag could hide.
    int countChildrenTagged(int tag) const
    {
        int n = 0;
        for (Node* child : bar->getChildren())
            n += child->getTag() == tag;
        return n;
    }

    kiln::Scene* scene = nullptr;
    GameUILayoutLayer* bar = nullptr;
    std::vector<int> pressed;

private:
    // Frames since the set-up, counted by tapOn() and runTo() alone. A test that also steps frames
    // in another way puts runTo() out of step.
    int _frames = 0;
};

TEST_F(GameUILayoutLayerTest, EveryButtonStandsAtItsEdgeDistances)
{
    enum Edge { LEFT, RIGHT, TOP, BOTTOM };
    struct Case {
        const char* name;
        std::function<void(GameUILayoutLayer*)> show;
        std::function<Node*(GameUILayoutLayer*)> button;
        // -1 leaves both the tag and the z-order unchecked.
        int tag;
        // Names the edge that x is measured from; the distance to the opposite edge is not
        // compared.
        Edge edgeX;
        float x;
        Edge edgeY;
        float y;
    };
    using L = GameUILayoutLayer;
    // The first flag turns the animation on, and for the reset button at the bottom it also
    // decides the place: 300 with it, 400 without. The second flag chooses top or bottom.
    const std::vector<Case> cases = {
        {"next top", [](L* b) { b->showNextLayout(true, true); }, [](L* b) { return b->nextButton; }, 7, RIGHT, 10, TOP, 10},
        {"next bottom", [](L* b) { b->showNextLayout(true, false); }, [](L* b) { return b->nextButton; }, 7, RIGHT, 10, BOTTOM, 110},
        {"next2 top", [](L* b) { b->showNextLayout2(true, true); }, [](L* b) { return b->nextButton; }, 7, RIGHT, 10, TOP, 110},
        {"next2 bottom", [](L* b) { b->showNextLayout2(true, false); }, [](L* b) { return b->nextButton; }, 7, RIGHT, 10, BOTTOM, 210},
        {"back top", [](L* b) { b->showBackLayout(true, true); }, [](L* b) { return b->backButton; }, 6, LEFT, 10, TOP, 10},
        {"back bottom", [](L* b) { b->showBackLayout(true, false); }, [](L* b) { return b->backButton; }, 6, LEFT, 10, BOTTOM, 110},
        {"back2 top", [](L* b) { b->showBackLayout2(true, true); }, [](L* b) { return b->backButton; }, 6, LEFT, 10, TOP, 110},
        {"back2 bottom", [](L* b) { b->showBackLayout2(true, false); }, [](L* b) { return b->backButton; }, 6, LEFT, 10, BOTTOM, 210},
        {"reset top", [](L* b) { b->showResetLayout(true, true); }, [](L* b) { return b->resetButton; }, 8, RIGHT, 10, TOP, 200},
        {"reset bottom", [](L* b) { b->showResetLayout(true, false); }, [](L* b) { return b->resetButton; }, 8, RIGHT, 10, BOTTOM, 300},
        {"reset bottom still", [](L* b) { b->showResetLayout(false, false); }, [](L* b) { return b->resetButton; }, 8, RIGHT, 10, BOTTOM, 400},
        {"eat", [](L* b) { b->showEatLayout(true); }, [](L* b) { return b->eatButton; }, 16, LEFT, 10, TOP, 220},
        {"serve", [](L* b) { b->showSaleLayout(true); }, [](L* b) { return b->serveButton; }, 17, RIGHT, 10, BOTTOM, 260},
        // Placed by its unscaled size although it is shown at 0.8.
        {"menu", [](L* b) { b->showMenuUILayout(true); }, [](L* b) { return b->menuButton; }, 20, LEFT, 10, TOP, 100},
        {"home", [](L* b) { b->showNormalLayout(true); }, [](L* b) { return b->homeButton; }, 14, LEFT, 10, TOP, 10},
        {"photo (share)", [](L* b) { b->showShareUILayout(true); }, [](L* b) { return b->photoButton; }, 10, RIGHT, 10, TOP, 10},
        {"photo (serve)", [](L* b) { b->showServeUILayout(true); }, [](L* b) { return b->photoButton; }, 10, RIGHT, 10, TOP, 90},
        {"home (serve)", [](L* b) { b->showServeUILayout(true); }, [](L* b) { return b->homeButton; }, 14, RIGHT, 10, TOP, 30},
        {"more games", [](L* b) { b->showVKXMore(); }, [](L* b) { return b->moreGameButton; }, -1, LEFT, 160, TOP, 60},
    };
    for (const Case& c : cases) {
        // Each case gets a bar of its own, because a bar keeps its buttons once made and several
        // cases share one, such as the photo button. No frame is stepped, so the button is
        // measured before any animation moves it.
        GameUILayoutLayer* fresh = GameUILayoutLayer::create();
        scene->addChild(fresh);
        c.show(fresh);
        Node* button = c.button(fresh);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->getParent(), fresh) << c.name;
        if (c.tag >= 0) {
            EXPECT_EQ(button->getTag(), c.tag) << c.name;
            EXPECT_EQ(button->getLocalZOrder(), 0) << c.name;
        }
        Edges e = edgesOf(button);
        EXPECT_FLOAT_EQ(c.edgeX == LEFT ? e.left : e.right, c.x) << c.name;
        EXPECT_FLOAT_EQ(c.edgeY == TOP ? e.top : e.bottom, c.y) << c.name;
        fresh->removeFromParent();
    }
}

TEST_F(GameUILayoutLayerTest, ButtonsAreMadeOnceAndRunOneAnimation)
{
    bar->showNextLayout(true, true);
    Button* next = bar->nextButton;
    bar->showNextLayout(true, true);
    EXPECT_EQ(bar->nextButton, next);
    EXPECT_EQ(countChildrenTagged(7), 1);
    // The second show must replace the pulse, not add another one beside it.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    runFor(0.5f);
    EXPECT_NEAR(next->getScale(), 1.1f, 0.02f);

    // Hidden, then shown again in the other place: the same widget, pulsing anew.
    bar->hideNext();
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(next->isEnabled());
    // Hiding leaves the old pulse on the button, so the next show has to stop it first; otherwise
    // the count below would be 2.
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    bar->showNextLayout2(true, true);
    EXPECT_EQ(bar->nextButton, next);
    EXPECT_EQ(countChildrenTagged(7), 1);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(edgesOf(next).top, 110);
    EXPECT_EQ(bar->getButton(7), next);
    EXPECT_EQ(bar->getButton(99), nullptr);
}

TEST_F(GameUILayoutLayerTest, CommonStartStopsTheOldAnimationAndStandsUpright)
{
    bar->showResetLayout(true, true);
    Button* reset = bar->resetButton;
    reset->setRotation(45);
    // This turn would last 10 s, and no frame is stepped before the button is shown again. The
    // upright angle and the count of 0 can therefore only come from the show itself, which has to
    // clear this turn as well as the first show's pulse.
    reset->runAction(kiln::RotateBy::create(10, 360));
    bar->hideReset();
    bar->showResetLayout(false, true);
    EXPECT_FLOAT_EQ(reset->getRotation(), 0);
    EXPECT_EQ(reset->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(reset->isVisible());
    EXPECT_TRUE(reset->isEnabled());
}

TEST_F(GameUILayoutLayerTest, OnlyAReleaseOnTheButtonReports)
{
    bar->showNextLayout(false, true);
    Vec2 p = centreOf(bar->nextButton);

    touchDown(0, p.x, p.y);
    stepFrames(1);
    EXPECT_TRUE(pressed.empty());
    touchUp(0, p.x, p.y);
    stepFrames(1);
    EXPECT_EQ(pressed, std::vector<int>{7});

    // Pressed, slid off and released elsewhere: nothing.
    pressed.clear();
    touchDown(0, p.x, p.y);
    stepFrames(1);
    // The middle of the screen is well away from the button in the top right corner.
    touchMove(0, 320, 480);
    stepFrames(1);
    touchUp(0, 320, 480);
    stepFrames(1);
    EXPECT_TRUE(pressed.empty());

    // A disabled (hidden) button reports nothing; neither does a bar without a callback.
    bar->hideNext();
    tap(p.x, p.y);
    EXPECT_TRUE(pressed.empty());
    // Enabled again before the callback is taken away, so that only the missing callback can
    // explain the silence. The bar has to test for it before calling.
    bar->showNextLayout(false, true);
    bar->buttonCallback = nullptr;
    tap(p.x, p.y);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(GameUILayoutLayerTest, HomeEntranceTimeline)
{
    bar->showHomeUILayout(true);
    Button* start = bar->startButton;
    Button* rate = bar->rateButton;
    Button* privacy = bar->privacyButton;
    ASSERT_TRUE(start && rate && privacy);
    EXPECT_EQ(start->getTag(), 0);
    EXPECT_EQ(rate->getTag(), 5);
    EXPECT_EQ(privacy->getTag(), 19);
    EXPECT_FLOAT_EQ(edgesOf(privacy).left, 15);
    EXPECT_FLOAT_EQ(edgesOf(privacy).top, 15);
    EXPECT_FLOAT_EQ(edgesOf(rate).right, 15);
    EXPECT_FLOAT_EQ(edgesOf(rate).top, 15);
    // Far below the screen: the rise by 1000 ends at -700 + 1000 = 300.
    EXPECT_EQ(start->getPosition(), Vec2(320, -700));
    for (Button* b : {start, rate, privacy})
        EXPECT_EQ(b->getOpacity(), 0);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_TRUE(privacy->isEnabled());

    // Privacy can be tapped while still transparent; rate cannot.
    tapOn(privacy);
    tapOn(rate);
    EXPECT_EQ(pressed, std::vector<int>{19});

    // Rate and privacy: 0.5 s wait, 0.5 s fade in, then enabled.
    runTo(0.6f);
    EXPECT_FALSE(rate->isEnabled());
    EXPECT_LT(rate->getOpacity(), 255);
    // The wait and the fade are over at 1.0 s; the checks keep 0.1 s away from each change.
    runTo(1.1f);
    EXPECT_TRUE(rate->isEnabled());
    EXPECT_EQ(rate->getOpacity(), 255);
    EXPECT_EQ(privacy->getOpacity(), 255);

    // Start: 0.5 s wait, 0.2 s fade in, 1 s rise by 1000; disabled throughout.
    runTo(1.5f);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->getOpacity(), 255);
    Vec2 onStart = centreOf(start);
    // The point lies on the button, so it is the disabled state and not the position that refuses
    // the touch.
    EXPECT_TRUE(start->hitTest(onStart));
    EXPECT_FALSE(start->canTakeTouchAt(onStart));
    // The entrance ends at 0.5 + 0.2 + 1 = 1.7 s. Only 0.05 s later the idle turn has just begun,
    // so the angle is above 0.
    runTo(1.75f);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->getPosition(), Vec2(320, 300));
    // The idle loop: a full turn in 1 s, then the bobbing.
    EXPECT_GT(start->getRotation(), 0);
    tapOn(start);
    EXPECT_EQ(pressed, (std::vector<int>{19, 0}));
}

TEST_F(GameUILayoutLayerTest, CrossPromotionButtonIsMadeOnceAndOpensThePanel)
{
    bar->showNormalLayout(true);
    VKXMoreGameButton* more = bar->moreGameButton;
    ASSERT_NE(more, nullptr);
    bar->showNormalLayout(true);
    EXPECT_EQ(bar->moreGameButton, more);
    int count = 0;
    for (Node* child : bar->getChildren())
        count += dynamic_cast<VKXMoreGameButton*>(child) != nullptr;
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(more->getFlag());
    EXPECT_EQ(countChildrenTagged(14), 1);
    EXPECT_EQ(countChildrenTagged(20), 1);
    EXPECT_FLOAT_EQ(bar->menuButton->getScale(), 0.8f);

    // Clicked directly, without a touch. The panel is opened through the manager, so the bar's own
    // callback must stay out of it.
    more->click();
    EXPECT_EQ(VKXMoreGameManager::getInstance()->getShows(), std::vector<int>{2});
    EXPECT_TRUE(pressed.empty());
}

TEST_F(GameUILayoutLayerTest, CoinIconFallsAndReactsToAPayment)
{
    bar->updateCoint();  // no icon yet: nothing
    bar->showCointLayout(true);
    kiln::Sprite* coin = bar->coinIcon;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getTag(), 23);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.8f);
    EXPECT_EQ(coin->getPosition(), Vec2(320, 1400));
    runFor(1.1f);
    EXPECT_EQ(coin->getPosition(), Vec2(320, 900));

    bar->updateCoint();
    // Caught in the middle of the reaction, when the coin is larger and higher; 1.1 s after the
    // payment it must be back at exactly the scale and height it started from, so that repeated
    // payments do not make it drift.
    runFor(0.5f);
    EXPECT_NEAR(coin->getScale(), 1.0f, 0.05f);
    EXPECT_GT(coin->getPositionY(), 900);
    runFor(0.6f);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 900);

    // The icon is a picture, not a button.
    tapOn(coin);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(GameUILayoutLayerTest, EatAgainDropsInDisabledAndLandsPulsing)
{
    EXPECT_FALSE(bar->eatAgainIsShow());
    bar->showEatAgainLayout(false, true);
    Button* again = bar->eatAgainButton;
    EXPECT_TRUE(bar->eatAgainIsShow());
    EXPECT_EQ(again->getTag(), 15);
    EXPECT_FALSE(again->isEnabled());
    // One screen height above its resting place at 600. The drop takes about 2 s: still disabled
    // at 1.9 s, enabled and in place at 2.1 s.
    EXPECT_EQ(again->getPosition(), Vec2(320, 960 + 600));
    runFor(1.9f);
    EXPECT_FALSE(again->isEnabled());
    runFor(0.2f);
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(again->getPosition(), Vec2(320, 600));
    runFor(0.5f);
    EXPECT_GT(again->getScale(), 1.0f);
}

TEST_F(GameUILayoutLayerTest, HidesAndLookupsWithoutTheButtons)
{
    // Hiding a button that was never made must neither fail nor make one, so the bar stays empty.
    bar->hideReset();
    bar->hideNext();
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    EXPECT_EQ(bar->resetButton, nullptr);

    // Share alone makes the home button but leaves it where a new node stands.
    bar->showShareUILayout(false);
    ASSERT_NE(bar->homeButton, nullptr);
    EXPECT_EQ(bar->homeButton->getTag(), 14);
    EXPECT_EQ(bar->homeButton->getPosition(), Vec2::ZERO);
    // Places the home button that already exists instead of making a second one, hence a left
    // distance of 10 and a count of 1.
    bar->showNormalLayout(true);
    EXPECT_FLOAT_EQ(edgesOf(bar->homeButton).left, 10);
    EXPECT_EQ(countChildrenTagged(14), 1);
}
