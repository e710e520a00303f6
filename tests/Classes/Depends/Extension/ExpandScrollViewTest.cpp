// The scroll view that tells a tap from a scroll: more than 15 points along
// its direction, known to the items' own end handlers and forgotten once
// the view has handled the release.
#include <gtest/gtest.h>

#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/ExpandScrollView.h"
#include "Unit/LockItem.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using Direction = ui::ScrollView::Direction;

namespace {

class ExpandScrollViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // A 300 x 400 window at (100, 100) onto a 900 x 1200 list, shown from
    // its middle so that it can scroll every way.
    ExpandScrollView* addView(Direction direction)
    {
        ExpandScrollView* view = ExpandScrollView::create();
        view->setContentSize(Size(300, 400));
        view->setInnerContainerSize(Size(900, 1200));
        view->setDirection(direction);
        view->setPosition(Vec2(100, 100));
        view->jumpToPercentBothDirection(Vec2(50, 50));
        layer->addChild(view);
        stepFrames(1);
        return view;
    }

    Layer* layer = nullptr;
};

struct ScrollCase {
    const char* name;
    Direction direction;
    Vec2 move;
    bool scrolled;
};

TEST_F(ExpandScrollViewTest, OnlyMoreThan15PointsAlongTheDirectionIsAScroll)
{
    const ScrollCase cases[] = {
        {"vertical, 20 sideways and 10 down", Direction::VERTICAL, {20, -10}, false},
        {"vertical, exactly 15 down", Direction::VERTICAL, {0, -15}, false},
        {"vertical, 16 down", Direction::VERTICAL, {0, -16}, true},
        {"vertical, 16 up", Direction::VERTICAL, {0, 16}, true},
        {"horizontal, 16 down", Direction::HORIZONTAL, {0, -16}, false},
        {"horizontal, 16 to the left", Direction::HORIZONTAL, {-16, 0}, true},
        {"both ways, 16 sideways", Direction::BOTH, {16, 0}, true},
        {"both ways, 16 down", Direction::BOTH, {0, -16}, true},
        {"both ways, 15 and 15", Direction::BOTH, {15, 15}, false},
        {"no direction, 100 down", Direction::NONE, {0, -100}, false},
    };
    for (const ScrollCase& c : cases) {
        ExpandScrollView* view = addView(c.direction);
        touchDown(0, 250, 300);
        stepFrames(1);
        EXPECT_FALSE(view->isScrolled()) << c.name;
        // Half way first: the test is against where the touch began.
        touchMove(0, 250 + c.move.x / 2, 300 + c.move.y / 2);
        stepFrames(1);
        touchMove(0, 250 + c.move.x, 300 + c.move.y);
        stepFrames(1);
        EXPECT_EQ(view->isScrolled(), c.scrolled) << c.name;
        // Back where it began: once scrolled, it stays so for the touch.
        touchMove(0, 250, 300);
        stepFrames(1);
        EXPECT_EQ(view->isScrolled(), c.scrolled) << c.name;
        touchUp(0, 250, 300);
        stepFrames(1);
        EXPECT_FALSE(view->isScrolled()) << c.name;
        view->removeFromParent();
    }
}

TEST_F(ExpandScrollViewTest, AnItemSeesTheScrollFromItsOwnEndAndTheViewForgetsItOnRelease)
{
    ExpandScrollView* view = addView(Direction::VERTICAL);
    std::vector<int> phases;
    view->touchPhaseCallback = [&](ExpandScrollView* v, int phase) {
        EXPECT_EQ(v, view);
        phases.push_back(phase);
    };
    // The item sits under (250, 300) and moves with the list.
    LockItem* item = LockItem::create();
    item->initWithName("content/common/button/btn_home.png");
    item->setPosition(view->getInnerContainer()->convertToNodeSpace(Vec2(250, 300)));
    std::vector<bool> seen;
    item->itemCallback = [&](LockItem*) { seen.push_back(view->isScrolled()); };
    view->addChild(item);
    stepFrames(1);

    touchDown(0, 250, 300);
    stepFrames(1);
    touchMove(0, 250, 330);
    stepFrames(1);
    touchUp(0, 250, 330);
    stepFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0]);
    EXPECT_FALSE(view->isScrolled());
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));

    // A tap on the item is no scroll.
    seen.clear();
    phases.clear();
    Vec2 at = item->convertToWorldSpaceAR(Vec2::ZERO);
    tap(at.x, at.y);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(phases, (std::vector<int>{0, 2}));
}

TEST_F(ExpandScrollViewTest, ACancelledScrollIsForgottenAndToldAsAnEnd)
{
    ExpandScrollView* view = addView(Direction::VERTICAL);
    std::vector<int> phases;
    view->touchPhaseCallback = [&](ExpandScrollView*, int phase) { phases.push_back(phase); };
    touchDown(0, 250, 300);
    stepFrames(1);
    touchMove(0, 250, 280);
    stepFrames(1);
    EXPECT_TRUE(view->isScrolled());
    touchCancel(0, 250, 280);
    stepFrames(1);
    EXPECT_FALSE(view->isScrolled());
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2}));
}

}  // namespace
