// The page view base: what a subclass hears (moves, releases, layouts), the
// state it reads, and the small default behaviour without a subclass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "UiTestSupport.h"
#include "kiln/node/Scene.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/PageView.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::PageView;
using kiln::ui::Widget;
using namespace uitest;

namespace {

// Notes every hook call the base makes; with `passThrough` the base's own
// handling runs too.
class RecordingPageView : public PageView {
public:
    KILN_CREATE_FUNC(RecordingPageView)
    bool scrollPages(Vec2 offset) override
    {
        offsets.push_back(offset);
        return passThrough ? PageView::scrollPages(offset) : true;
    }
    void handleReleaseLogic(Touch* touch) override
    {
        ++releases;
        if (passThrough)
            PageView::handleReleaseLogic(touch);
    }
    void doLayout() override
    {
        if (isLayoutDirty())
            ++layouts;
        PageView::doLayout();
    }
    std::vector<Vec2> offsets;
    int releases = 0;
    int layouts = 0;
    bool passThrough = false;
};

Widget* makePage(float width, float height)
{
    Widget* page = Widget::create();
    page->setContentSize(Size(width, height));
    return page;
}

class PageViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        // The view spans x 100..300, y 100..300.
        view = RecordingPageView::create();
        view->setContentSize(Size(200, 200));
        view->setPosition(100, 100);
        for (int i = 0; i < 3; ++i)
            view->addPage(makePage(200, 200));
        scene->addChild(view);
        runScene(scene);
        stepFrames(1);
    }

    std::vector<float> pageXs() const
    {
        std::vector<float> xs;
        for (Widget* page : view->getPages())
            xs.push_back(page->getPositionX());
        return xs;
    }

    // Slides end on sums of float steps: a hair off whole points.
    void expectPagesAt(const std::vector<float>& xs) const
    {
        ASSERT_EQ(view->getPages().size(), xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(view->getPages()[i]->getPositionX(), xs[i], 1e-3) << "page " << i;
    }

    RecordingPageView* view = nullptr;
};

TEST_F(PageViewTest, MovesReachScrollPagesAsXDeltasAndEndsAndCancelsReachTheRelease)
{
    touchDown(0, 200, 200);
    stepFrames(1);
    touchMove(0, 170, 230);
    stepFrames(1);
    EXPECT_EQ(view->getTouchMoveDirection(), PageView::TouchDirection::LEFT);
    touchMove(0, 190, 180);
    stepFrames(1);
    EXPECT_EQ(view->getTouchMoveDirection(), PageView::TouchDirection::RIGHT);
    touchUp(0, 190, 180);
    stepFrames(1);
    EXPECT_EQ(view->offsets, (std::vector<Vec2>{Vec2(-30, 0), Vec2(20, 0)}));
    EXPECT_EQ(view->releases, 1);

    touchDown(0, 200, 200);
    stepFrames(1);
    touchCancel(0, 200, 200);
    stepFrames(1);
    EXPECT_EQ(view->releases, 2);

    // A touch that begins outside the view is not its own.
    touchDown(0, 50, 50);
    stepFrames(1);
    touchMove(0, 250, 250);
    stepFrames(1);
    touchUp(0, 250, 250);
    stepFrames(1);
    EXPECT_EQ(view->releases, 2);
    EXPECT_EQ(view->offsets.size(), 2u);
}

TEST_F(PageViewTest, ATouchSwallowedByAButtonOnAPageStillDragsTheView)
{
    Button* button = Button::create(kPicture100x100);
    button->setPosition(100, 100);
    view->getPages()[0]->addChild(button);
    std::vector<std::string> phases;
    recordPhases(button, &phases);
    stepFrames(1);

    touchDown(0, 200, 200);
    stepFrames(1);
    touchMove(0, 160, 200);
    stepFrames(1);
    touchUp(0, 160, 200);
    stepFrames(1);
    EXPECT_EQ(view->offsets, (std::vector<Vec2>{Vec2(-40, 0)}));
    EXPECT_EQ(view->releases, 1);
    // Dragged past the threshold: the press is the view's, not a tap.
    EXPECT_EQ(phases.back(), "cancelled");
}

TEST_F(PageViewTest, BoundaryPagesTheirEdgesAndTheLimits)
{
    // Laid out side by side at the view's width, the current page at 0.
    EXPECT_EQ(pageXs(), (std::vector<float>{0, 200, 400}));
    EXPECT_EQ(view->getLeftBoundaryChild(), view->getPages().front());
    EXPECT_EQ(view->getRightBoundaryChild(), view->getPages().back());
    EXPECT_EQ(view->getLeftBoundary(), 0);
    EXPECT_EQ(view->getRightBoundary(), 600);
    EXPECT_EQ(view->getLeftBoundaryLimit(), 0);
    EXPECT_EQ(view->getRightBoundaryLimit(), 200);

    // Moving the pages moves every one of them, and the edges with them.
    view->passThrough = true;
    EXPECT_TRUE(view->scrollPages(Vec2(-150, 0)));
    EXPECT_EQ(pageXs(), (std::vector<float>{-150, 50, 250}));
    EXPECT_EQ(view->getLeftBoundary(), -150);
    EXPECT_EQ(view->getRightBoundary(), 450);
    // Not past the ends: clamped, and told so.
    EXPECT_FALSE(view->scrollPages(Vec2(-1000, 0)));
    EXPECT_EQ(view->getRightBoundary(), 200);
    EXPECT_FALSE(view->scrollPages(Vec2(1000, 0)));
    EXPECT_EQ(view->getLeftBoundary(), 0);

    view->setContentSize(Size(300, 200));
    EXPECT_EQ(view->getRightBoundaryLimit(), 300);

    PageView* empty = PageView::create();
    EXPECT_EQ(empty->getLeftBoundaryChild(), nullptr);
    EXPECT_EQ(empty->getRightBoundaryChild(), nullptr);
    EXPECT_FALSE(empty->scrollPages(Vec2(10, 0)));
}

TEST_F(PageViewTest, AddingAPageLaysOutOnceInTheNextFrame)
{
    EXPECT_EQ(view->layouts, 1);
    view->addPage(makePage(200, 200));
    EXPECT_TRUE(view->isLayoutDirty());
    EXPECT_EQ(view->layouts, 1);
    stepFrames(1);
    EXPECT_EQ(view->layouts, 2);
    EXPECT_EQ(view->getPages().back()->getPositionX(), 600);
    EXPECT_EQ(view->getRightBoundaryChild(), view->getPages().back());
    stepFrames(3);
    EXPECT_EQ(view->layouts, 2);

    view->setContentSize(Size(100, 200));
    stepFrames(1);
    EXPECT_EQ(view->layouts, 3);
    EXPECT_EQ(pageXs(), (std::vector<float>{0, 100, 200, 300}));
}

TEST_F(PageViewTest, HiddenOrDisabledViewClaimsNoTouch)
{
    for (int hidden = 0; hidden < 2; ++hidden) {
        view->setVisible(hidden == 0 ? false : true);
        view->setEnabled(hidden == 0 ? true : false);
        touchDown(0, 200, 200);
        stepFrames(1);
        touchMove(0, 150, 200);
        stepFrames(1);
        touchUp(0, 150, 200);
        stepFrames(1);
        EXPECT_TRUE(view->offsets.empty());
        EXPECT_EQ(view->releases, 0);
    }
}

TEST_F(PageViewTest, DefaultReleaseSnapsToTheNearestPageAndListenersHearTheTurn)
{
    view->passThrough = true;
    std::vector<long> turns;
    view->addEventListener([&](Ref* sender, PageView::EventType type) {
        EXPECT_EQ(sender, view);
        EXPECT_EQ(type, PageView::EventType::TURNING);
        turns.push_back(view->getCurrentPageIndex());
    });

    // 130 points left: nearer page 1 than page 0.
    touchDown(0, 250, 200);
    stepFrames(1);
    touchMove(0, 120, 200);
    stepFrames(1);
    touchUp(0, 120, 200);
    stepFrames(1);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_TRUE(turns.empty());
    runFor(0.25f);
    EXPECT_FALSE(view->isAutoScrolling());
    expectPagesAt({-200, 0, 200});
    EXPECT_EQ(turns, (std::vector<long>{1}));

    // 60 points right: back to page 1.
    touchDown(0, 150, 200);
    stepFrames(1);
    touchMove(0, 210, 200);
    stepFrames(1);
    touchUp(0, 210, 200);
    runFor(0.3f);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    expectPagesAt({-200, 0, 200});
    EXPECT_EQ(turns, (std::vector<long>{1, 1}));

    view->scrollToPage(7);  // not a page
    EXPECT_FALSE(view->isAutoScrolling());
}

}  // namespace
