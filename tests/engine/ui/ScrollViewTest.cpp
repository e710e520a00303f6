// The scroll view: dragging, edges, percent scrolls, and the order in which
// the items inside and the view hear a touch.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "UiTestSupport.h"
#include <cmath>

#include "kiln/node/Scene.h"
#include "kiln/render/Renderer.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/ScrollView.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::ScrollView;
using kiln::ui::Widget;
using namespace uitest;

namespace {

// A view that notes when its release handling runs, the way a game subclass
// hooks in.
class RecordingScrollView : public ScrollView {
public:
    static RecordingScrollView* create(std::vector<std::string>* log)
    {
        auto* v = new RecordingScrollView();
        v->init();
        v->_log = log;
        v->autorelease();
        return v;
    }
    void handleReleaseLogic(Touch* touch) override
    {
        _log->push_back(std::string("view:release") + (isDragging() ? "(dragged)" : ""));
        ScrollView::handleReleaseLogic(touch);
    }

private:
    std::vector<std::string>* _log = nullptr;
};

// A view that remembers whether the current touch has scrolled more than 15
// points vertically, through the overridable handlers, the way a game view
// lets its items tell a drag from a tap.
class ScrolledFlagView : public ScrollView {
public:
    KILN_CREATE_FUNC(ScrolledFlagView)
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        scrolled = false;
        start = touch->getLocation();
        return ScrollView::onTouchBegan(touch, event);
    }
    void onTouchMoved(Touch* touch, Event* event) override
    {
        if (std::fabs(touch->getLocation().y - start.y) > 15)
            scrolled = true;
        ScrollView::onTouchMoved(touch, event);
    }
    void handleReleaseLogic(Touch* touch) override
    {
        scrolled = false;
        ScrollView::handleReleaseLogic(touch);
    }
    bool scrolled = false;
    Vec2 start;
};

class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        // Window x 100..300, y 100..300 onto a 400 x 600 container.
        view = RecordingScrollView::create(&log);
        view->setContentSize(Size(200, 200));
        view->setPosition(100, 100);
        view->setInnerContainerSize(Size(400, 600));
        view->setInertiaScrollEnabled(false);
        scene->addChild(view);
        runScene(scene);
    }

    void drag(float x0, float y0, float x1, float y1, bool lift = true)
    {
        touchDown(0, x0, y0);
        stepFrames(1);
        touchMove(0, x1, y1);
        stepFrames(1);
        if (lift) {
            touchUp(0, x1, y1);
            stepFrames(1);
        }
    }

    Scene* scene = nullptr;
    RecordingScrollView* view = nullptr;
    std::vector<std::string> log;
};

TEST_F(ScrollViewTest, StartsAtTheTopLeftAndADragMovesTheContainerAlongItsDirection)
{
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);

    drag(200, 200, 150, 280);  // vertical: the sideways part is ignored
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -320));

    view->setDirection(ScrollView::Direction::HORIZONTAL);
    drag(200, 200, 150, 100);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-50, -320));

    view->setDirection(ScrollView::Direction::BOTH);
    drag(200, 200, 180, 220);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-70, -300));

    view->setDirection(ScrollView::Direction::NONE);
    drag(200, 200, 100, 100);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-70, -300));
}

TEST_F(ScrollViewTest, EdgesClampWithoutBounceAndSpringBackWithIt)
{
    drag(200, 150, 200, 290, false);  // up by 140
    touchMove(0, 200, 295);
    stepFrames(1);
    touchMove(0, 200, 100);           // down by 195: stops at the top edge
    stepFrames(1);
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    touchUp(0, 200, 100);
    stepFrames(1);

    // Pulled 100 past the top edge: half of it shows, then it springs back.
    view->setBounceEnabled(true);
    drag(200, 250, 200, 150, false);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -450);
    touchUp(0, 200, 150);
    stepFrames(1);
    EXPECT_TRUE(view->isAutoScrolling());
    runFor(0.5f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
}

TEST_F(ScrollViewTest, PercentJumpsAndScrolls)
{
    view->setDirection(ScrollView::Direction::BOTH);
    view->jumpToPercentVertical(50);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    view->jumpToPercentHorizontal(100);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-200, -200));
    view->jumpToPercentBothDirection(Vec2(25, 150));  // clamped to 100
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-50, 0));
    view->jumpToTop();
    view->jumpToLeft();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -400));

    // Over 1 s: the attenuated scroll is ahead of the even one half-way and
    // both land exactly.
    view->scrollToBottom(1.0f, false);
    runFor(0.5f);
    float even = view->getInnerContainerPosition().y;
    EXPECT_NEAR(even, -200, 8);
    runFor(0.5f);
    EXPECT_EQ(view->getInnerContainerPosition().y, 0);

    view->scrollToTop(1.0f, true);
    runFor(0.5f);
    EXPECT_LT(view->getInnerContainerPosition().y, -300);
    runFor(0.6f);
    EXPECT_EQ(view->getInnerContainerPosition().y, -400);
    EXPECT_FALSE(view->isAutoScrolling());

    view->scrollToRight(0, true);  // no time: at once
    EXPECT_EQ(view->getInnerContainerPosition().x, -200);
}

TEST_F(ScrollViewTest, ItemsHearTheirTouchEndBeforeTheViewsRelease)
{
    // A plain listener node and a swallowing button inside the container.
    Node* item = Node::create();
    item->setContentSize(Size(100, 100));
    item->setPosition(0, 500);  // shown at x 100..200, y 200..300
    view->addChild(item);
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    addRecordingListener(item, &log, "item:");
    Button* button = Button::create(kPicture100x100);
    button->setPosition(150, 450);  // shown at x 200..300, y 100..200
    view->addChild(button);
    recordPhases(button, &log, "button:");

    tap(150, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"item:began", "item:ended", "view:release"}));

    log.clear();
    tap(250, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:ended", "view:release"}));

    // A drag that starts on the swallowing button still scrolls the view, and
    // the button, taken over, ends cancelled.
    log.clear();
    drag(250, 150, 250, 190);
    EXPECT_EQ(view->getInnerContainerPosition().y, -360);
    EXPECT_EQ(log, (std::vector<std::string>{"button:began", "button:moved", "button:cancelled",
                                             "view:release(dragged)"}));
}

TEST_F(ScrollViewTest, ASubclassSeesEveryTouchThroughItsHandlersAndItemsReadItsStateFirst)
{
    ScrolledFlagView* flagView = ScrolledFlagView::create();
    flagView->setContentSize(Size(200, 200));
    flagView->setPosition(300, 500);  // x 300..500, y 500..700
    flagView->setInnerContainerSize(Size(200, 600));
    flagView->setInertiaScrollEnabled(false);
    director()->getRunningScene()->addChild(flagView);
    // A swallowing button and a plain listener node.
    Button* button = Button::create(kPicture100x100);
    button->setPosition(50, 550);  // x 300..400, y 600..700
    flagView->addChild(button);
    Node* item = Node::create();
    item->setContentSize(Size(100, 100));
    item->setPosition(100, 500);  // x 400..500, y 600..700
    flagView->addChild(item);
    std::vector<bool> seen;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED || type == Widget::TouchEventType::CANCELED)
            seen.push_back(flagView->scrolled);
    });
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [item](Touch* t, Event*) {
        Vec2 p = item->convertToNodeSpace(t->getLocation());
        return p.x >= 0 && p.y >= 0 && p.x <= 100 && p.y <= 100;
    };
    l->onTouchEnded = [&](Touch*, Event*) { seen.push_back(flagView->scrolled); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, item);

    // 20 sideways and 10 down is no scroll; 16 down is.
    for (float x : {350.0f, 450.0f}) {
        drag(x, 650, x + 20, 640);
        drag(x, 650, x, 634);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(flagView->scrolled);
}

TEST_F(ScrollViewTest, ItemsOutsideTheWindowTakeNoTouchAndAreClippedWhenDrawn)
{
    Button* button = Button::create(kPicture100x100);
    button->setPosition(350, 550);  // shown at x 400..500: outside the window
    view->addChild(button);
    std::vector<std::string> heard;
    recordPhases(button, &heard);
    tap(450, 250);
    EXPECT_TRUE(heard.empty());
    view->setClippingEnabled(false);
    tap(450, 250);
    EXPECT_FALSE(heard.empty());

    view->setClippingEnabled(true);
    Renderer renderer;
    view->visit(&renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    const auto& commands = renderer.getPendingCommands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands.front().type, RenderCommand::Type::BeginStencil);
    EXPECT_EQ(commands.back().type, RenderCommand::Type::PopClip);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndStopsAtTheEdge)
{
    view->setInertiaScrollEnabled(true);
    touchDown(0, 200, 110);
    stepFrames(1);
    touchMove(0, 200, 150);
    stepFrames(1);
    touchMove(0, 200, 190);
    touchUp(0, 200, 190);
    stepFrames(1);
    // Lifted at -320 after two 40-point moves; the glide has begun.
    float atRelease = view->getInnerContainerPosition().y;
    EXPECT_GT(atRelease, -320);
    stepFrames(5);
    EXPECT_GT(view->getInnerContainerPosition().y, atRelease);
    EXPECT_TRUE(runUntil([&] { return !view->isAutoScrolling(); }, 5));
    EXPECT_LE(view->getInnerContainerPosition().y, 0);
}

}  // namespace
