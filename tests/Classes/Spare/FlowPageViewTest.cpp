// The carousel: card scales by distance, the release rules (several pages
// at a time, or one with a wrap), choosing a page, the owner's callback and
// the page-turn notification, and views without a page width or slide time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/FlowPageView.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using kiln::ui::PageView;
using kiln::ui::Widget;

namespace {

// The view spans x 120..520, y 300..600; pages are 200 wide, so the centred
// page rests at x 100 and its neighbours at -100 and 300.
constexpr float kLeft = 120, kWidth = 400, kPage = 200;

class FlowPageViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    FlowPageView* makeView(int pages, Size viewSize = Size(kWidth, 300), Size pageSize = Size(kPage, 300))
    {
        FlowPageView* v = FlowPageView::create();
        v->setContentSize(viewSize);
        v->setPosition(kLeft, 300);
        v->pageSize = pageSize;
        for (int i = 0; i < pages; ++i) {
            Widget* page = Widget::create();
            Node* card = Node::create();
            card->setContentSize(Size(150, 200));
            page->addChild(card);
            v->addPage(page);
        }
        v->pageChangedCallback = [this](int index) { chosen.push_back(index); };
        v->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        scene->addChild(v);
        stepFrames(1);
        return v;
    }

    float cardScale(FlowPageView* v, int page) const
    {
        return v->getPages()[static_cast<size_t>(page)]->getChildren().front()->getScale();
    }
    float pageX(FlowPageView* v, long page) const { return v->getPages()[static_cast<size_t>(page)]->getPositionX(); }

    // A drag by dx in one move, from inside the view, then let go.
    void drag(float dx, bool release = true)
    {
        const float from = dx < 0 ? kLeft + kWidth - 10 : kLeft + 10;
        touchDown(0, from, 450);
        stepFrames(1);
        if (dx != 0) {
            touchMove(0, from + dx, 450);
            stepFrames(1);
        }
        if (release) {
            touchUp(0, from + dx, 450);
            stepFrames(1);
        }
    }

    // Places the view on a page at rest, forgetting what that told anyone.
    void settleOn(FlowPageView* v, long page)
    {
        v->scrollToPage(page);
        runFor(0.3f);
        chosen.clear();
        turns = 0;
    }

    Scene* scene = nullptr;
    std::vector<int> chosen;
    int turns = 0;
};

TEST_F(FlowPageViewTest, CardsShrinkWithTheirPagesDistanceFromTheCentre)
{
    // Built by hand: scales and offset in place before the first layout,
    // and one page without a card.
    FlowPageView* view = FlowPageView::create();
    view->minScale = 0.6f;
    view->maxScale = 1.0f;
    view->pageOffset = Vec2(0, 20);
    view->setContentSize(Size(kWidth, 300));
    view->setPosition(kLeft, 300);
    view->pageSize = Size(kPage, 300);
    for (int i = 0; i < 4; ++i) {
        Widget* page = Widget::create();
        page->addChild(Node::create());
        view->addPage(page);
    }
    Widget* bare = Widget::create();
    view->addPage(bare);
    scene->addChild(view);
    stepFrames(1);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(view->getPages()[i]->getPosition(), Vec2(100 + kPage * i, 20)) << i;
    EXPECT_EQ(bare->getContentSize(), Size(kPage, 300));
    EXPECT_FLOAT_EQ(cardScale(view, 0), 1.0f);
    EXPECT_FLOAT_EQ(cardScale(view, 1), 0.6f);
    EXPECT_FLOAT_EQ(cardScale(view, 2), 0.6f);

    drag(-100, false);  // half a page
    EXPECT_FLOAT_EQ(cardScale(view, 0), 0.8f);
    EXPECT_FLOAT_EQ(cardScale(view, 1), 0.8f);
    EXPECT_FLOAT_EQ(cardScale(view, 2), 0.6f);
    EXPECT_FLOAT_EQ(cardScale(view, 3), 0.6f);
    EXPECT_TRUE(view->isMoved);
    touchUp(0, 0, 450);
    stepFrames(1);
}

TEST_F(FlowPageViewTest, ADragPastTheEndsIsClampedWithoutRescaling)
{
    FlowPageView* view = makeView(3);
    view->minScale = 0.5f;
    settleOn(view, 2);
    const float before = cardScale(view, 1);
    drag(-150, false);
    // The last page may not leave the centre leftwards.
    EXPECT_FLOAT_EQ(pageX(view, 2), 100);
    EXPECT_FLOAT_EQ(cardScale(view, 1), before);
    touchUp(0, 0, 450);
    runFor(0.3f);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
}

TEST_F(FlowPageViewTest, InTheDefaultModeAReleaseGoesAsManyPagesAsItWasDragged)
{
    struct Case {
        long from;
        float dx;
        long to;
    };
    const std::vector<Case> cases = {
        {0, -2.6f * kPage, 3},  // 2.6 page widths left
        {0, -5, 0},             // within 10 points: back
        {5, 250, 4},            // (100 + 250) / 200 = 1.75
        {5, 320, 3},            // 2.1
        {1, 450, 0},            // past page 0
        {8, -300, 9},           // clamped at the end: one page
        {6, -1000, 9},          // beyond the last page
        {4, -30, 5},            // at least one page
    };
    FlowPageView* view = makeView(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
        settleOn(view, c.from);
        drag(c.dx);
        EXPECT_EQ(view->getCurrentPageIndex(), c.to);
        EXPECT_EQ(chosen, (std::vector<int>{static_cast<int>(c.to)}));
        runFor(0.3f);
        EXPECT_NEAR(pageX(view, c.to), 100, 1e-3);
        EXPECT_EQ(turns, 1);
    }
}

TEST_F(FlowPageViewTest, WithoutMultiPageFlingTheRulesGoOnePageAndWrapFromTheLast)
{
    // Pages as wide as the view: the centred page rests at x 0, and the rules
    // compare that x with -120, 100 and 300.
    struct Case {
        long from;
        float dx;
        long to;
    };
    const std::vector<Case> cases = {
        {3, 0, 4},     // x 0 falls in the second rule
        {9, 0, 0},     // ... which wraps on the last page
        {9, -250, 0},  // a drag left from the last page is clamped to nothing
        {3, -250, 4},  // first rule
        {3, 320, 2},   // third rule
        {3, 150, 3},   // none: back
    };
    FlowPageView* view = makeView(10, Size(kWidth, 300), Size::ZERO);
    view->multiPageFling = false;
    EXPECT_EQ(view->pageSize, Size(kWidth, 300));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.dx));
        settleOn(view, c.from);
        drag(c.dx);
        EXPECT_EQ(view->getCurrentPageIndex(), c.to);
        runFor(0.3f);
        EXPECT_NEAR(pageX(view, c.to), 0, 1e-3);
    }
}

TEST_F(FlowPageViewTest, TheOwnerHearsOfAPageWhenItIsChosenAndListenersWhenItArrives)
{
    FlowPageView* view = makeView(10);

    // The page laid out at rest chosen again: a slide of nothing, over in
    // one frame.
    view->scrollToPage(0);
    EXPECT_EQ(chosen, (std::vector<int>{0}));
    EXPECT_TRUE(view->isAutoScrolling());
    stepFrames(1);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(pageX(view, 0), 100);
    EXPECT_EQ(chosen, (std::vector<int>{0}));

    // A new choice mid-slide replaces the target.
    view->scrollToPage(6);
    EXPECT_EQ(chosen, (std::vector<int>{0, 6}));
    runFor(0.1f);
    EXPECT_TRUE(view->isAutoScrolling());
    view->scrollToPage(1);
    EXPECT_EQ(chosen, (std::vector<int>{0, 6, 1}));
    runFor(0.3f);
    EXPECT_NEAR(pageX(view, 1), 100, 1e-3);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(chosen, (std::vector<int>{0, 6, 1}));

    // Not pages: nothing happens.
    view->scrollToPage(-1);
    view->scrollToPage(10);
    view->scrollToPageAnimation(12, 1.0f);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(FlowPageViewTest, AnEmptyViewIgnoresDragsReleasesAndChoices)
{
    FlowPageView* view = makeView(0);
    drag(-150);
    view->scrollToPage(0);
    view->handleReleaseLogic(nullptr);
    EXPECT_FALSE(view->scrollPages(Vec2(10, 0)));
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(turns, 0);
}

TEST_F(FlowPageViewTest, MovedIsSetByAMoveOfMoreThanThreePointsAndClearedByTheNextTouch)
{
    FlowPageView* view = makeView(5);
    drag(2, false);
    EXPECT_FALSE(view->isMoved);
    touchMove(0, kLeft + 10 + 6, 450);  // 4 more points in one step
    stepFrames(1);
    EXPECT_TRUE(view->isMoved);
    touchUp(0, kLeft + 16, 450);
    stepFrames(1);
    EXPECT_TRUE(view->isMoved);
    touchDown(0, 300, 450);
    stepFrames(1);
    EXPECT_FALSE(view->isMoved);
    touchUp(0, 300, 450);
    stepFrames(1);
}

TEST_F(FlowPageViewTest, NoPageWidthOrNoSlideTimeStillGivesFinitePositions)
{
    // No page size and a view of no width: nothing to measure against.
    FlowPageView* narrow = makeView(3, Size(0, 300), Size::ZERO);
    narrow->minScale = 0.5f;
    narrow->refresh();
    narrow->handleReleaseLogic(nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cardScale(narrow, i), 1.0f) << i;
        EXPECT_TRUE(std::isfinite(pageX(narrow, i))) << i;
    }
    narrow->removeFromParent();

    FlowPageView* view = makeView(5);
    // The page at rest with no time: over in the next step, nowhere else.
    view->scrollToPageAnimation(0, 0);
    stepFrames(1);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(pageX(view, 0), 100);
    EXPECT_EQ(turns, 1);
    // Another page with no time, or a negative one: there in one step.
    for (float time : {0.0f, -1.0f}) {
        const long target = view->getCurrentPageIndex() + 2;
        view->scrollToPageAnimation(static_cast<int>(target), time);
        stepFrames(1);
        EXPECT_FALSE(view->isAutoScrolling()) << time;
        EXPECT_NEAR(pageX(view, target), 100, 1e-3) << time;
    }
    EXPECT_EQ(turns, 3);
}

}  // namespace
