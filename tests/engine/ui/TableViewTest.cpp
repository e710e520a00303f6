// The table view: cells laid out from the data source, taps with the cell's
// index, reloads reusing cells.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "kiln/node/Scene.h"
#include "kiln/ui/TableView.h"

using namespace kiln;
using namespace kiln::ui;

namespace {

// Five rows; row i is 40 + 20 i high (40, 60, 80, 100, 120: 400 in all).
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t idx) override { return Size(200, 40 + 20.0f * idx); }
    TableViewCell* tableCellAtIndex(TableView* table, size_t idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (cell)
            ++reused;
        else
            cell = TableViewCell::create();
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    size_t count = 5;
    int reused = 0;
    std::vector<ptrdiff_t> touched;
};

class TableViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        // Window x 0..200, y 100..300.
        table = TableView::create(&rows, Size(200, 200));
        table->setPosition(0, 100);
        table->setDelegate(&rows);
        table->setInertiaScrollEnabled(false);
        table->reloadData();
        scene->addChild(table);
        runScene(scene);
    }

    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, CellsFillFromTheTopAndTapsReportTheCellUnderTheFinger)
{
    ASSERT_EQ(table->getCellCount(), 5u);
    EXPECT_EQ(table->getInnerContainerSize(), Size(200, 400));
    // Cell 0 at the top of the container, cell 4 at the bottom.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 360));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 300));
    EXPECT_EQ(table->cellAtIndex(4)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(table->cellAtIndex(5), nullptr);

    // The top of the container shows: cell 0 at y 280..300, cell 1 at 220..280.
    tap(100, 290);
    tap(100, 250);
    EXPECT_EQ(rows.touched, (std::vector<ptrdiff_t>{0, 1}));

    // A drag is no tap; after it the rows under the finger have changed.
    rows.touched.clear();
    touchDown(0, 100, 150);
    stepFrames(1);
    touchMove(0, 100, 250);
    stepFrames(1);
    touchUp(0, 100, 250);
    stepFrames(1);
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(table->getInnerContainerPosition().y, -100);
    tap(100, 110);  // container y 10: cell 4
    EXPECT_EQ(rows.touched, (std::vector<ptrdiff_t>{4}));
}

TEST_F(TableViewTest, ReloadReusesCellsAndFollowsTheCount)
{
    TableViewCell* first = table->cellAtIndex(0);
    rows.count = 2;
    table->reloadData();
    EXPECT_EQ(table->getCellCount(), 2u);
    EXPECT_EQ(rows.reused, 2);
    EXPECT_EQ(table->cellAtIndex(0), first);
    // Shorter than the window: the container keeps the window's size.
    EXPECT_EQ(table->getInnerContainerSize(), Size(200, 200));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 160));

    table->setDirection(ScrollView::Direction::HORIZONTAL);
    table->reloadData();
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(200, 0));
}

}  // namespace
