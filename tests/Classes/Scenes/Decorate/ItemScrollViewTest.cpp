// The item strip as the decorating screen makes it (590 x 150 at (25, 690),
// horizontal, margin 40, the pack's 90-point icons): numbering and
// sparkles, the layout, what counts as a tap on an item, and the table
// mode and paging that no screen uses yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/ExpandScrollView.h"
#include "Scenes/Decorate/ItemCell.h"
#include "Scenes/Decorate/ItemScrollView.h"
#include "Unit/TouchLayer.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/TableView.h"
#include "kiln/ui/TableViewCell.h"

using namespace kiln;

namespace {

// The lower-left corner. The strip covers x from 25 to 615 and y from 690 to 840, so a horizontal
// row of icons is centred at y = 765.
const Vec2 kStripAt(25, 690);
const Size kStrip(590, 150);

// Only the numbering differs between tests. The fixed names are there to be recognised when a
// selection hands the record back.
DecorateConfigData category(int beginIndex, int totalCount)
{
    DecorateConfigData record;
    record.beginIndex = beginIndex;
    record.totalCount = totalCount;
    record.decTypeName = "fruit_1_heart";
    record.pathName = "fruit";
    record.rotatable = false;
    record.zoomable = false;
    record.single = false;
    return record;
}

// One call of the strip's selectCallback, kept in order of arrival.
struct Selection {
    int number;
    DecorateConfigData record;
};

// Holds a running layer with a touch-counting layer at the bottom, above which the tests place
// their strips. Two records tell the outcome of a touch: selections for what the strip reported,
// touchLayerBegan for touches that fell through it.
class ItemScrollViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        // Under the strip, as on the decorating screen.
        TouchLayer* touchLayer = TouchLayer::create();
        // Counts touches that the strip let pass; it stays at 0 as long as the strip takes them
        // for itself.
        touchLayer->touchBeganCallback = [this](Touch*, Event*) { ++touchLayerBegan; };
        layer->addChild(touchLayer);
        runScene(scene);
    }

    // Configures the strip completely before reloadData(), which builds the items from the
    // category, pictures, direction and margin. Strips are not removed here, so a second call
    // places its strip at the same spot over the first.
    ItemScrollView* addStrip(int beginIndex, int totalCount, bool tableMode = false,
                             ItemScrollView::Direction direction = ItemScrollView::HORIZONTAL)
    {
        ItemScrollView* strip = ItemScrollView::createWithSize(kStrip, tableMode);
        strip->selectCallback = [this](int number, DecorateConfigData record) {
            selections.push_back({number, record});
        };
        strip->categoryData = category(beginIndex, totalCount);
        strip->iconPrefix = "content/category/fruit_icon/";
        strip->cellSelectedName = "content/category/icon/xx.png";
        strip->frameName = "content/category/icon/dec_frame2.png";
        strip->setPosition(kStripAt);
        // Above the touch layer, so the strip is offered a touch first.
        layer->addChild(strip, 11);
        strip->setDirection(direction);
        strip->setMargin(40);
        strip->reloadData();
        stepFrames(1);
        return strip;
    }

    // The cells in the order they stand in the strip.
    static std::vector<ItemCell*> cells(ItemScrollView* strip)
    {
        std::vector<ItemCell*> list;
        // The container is filtered by type, so children that are no cells do not upset the count
        // or the positions.
        for (Node* child : strip->getListView()->getInnerContainer()->getChildren())
            if (auto* cell = dynamic_cast<ItemCell*>(child))
                list.push_back(cell);
        return list;
    }
    // Cells are tagged with their item number, which starts at beginIndex and not at 0. Null when
    // there is no such item.
    static ItemCell* cell(ItemScrollView* strip, int number)
    {
        return dynamic_cast<ItemCell*>(strip->getListView()->getInnerContainer()->getChildByTag(number));
    }
    // The position is in the parent's space, so the parent converts it. The result holds only for
    // the current scroll offset and must be read again after scrolling.
    static Vec2 world(ItemCell* c) { return c->getParent()->convertToWorldSpace(c->getPosition()); }
    static bool hasSparkle(Node* node)
    {
        // A sparkle is told from other children by being a particle system at z-order 20.
        for (Node* child : node->getChildren())
            if (dynamic_cast<ParticleSystem*>(child) && child->getLocalZOrder() == 20)
                return true;
        return false;
    }
    static bool highlighted(ItemCell* c) { return c->getSelectedSprite()->isVisible(); }
    // Places the container directly, with no glide. 0 is the start of the row, and a negative x
    // moves the icons to the left.
    void scrollTo(ItemScrollView* strip, float x)
    {
        strip->getListView()->setInnerContainerPosition(Vec2(x, 0));
        stepFrames(1);
    }
    void press(Vec2 down, Vec2 up, bool cancel = false)
    {
        touchDown(0, down.x, down.y);
        stepFrames(1);
        // The way is split in two moves with a frame after each, so the strip sees a drag in
        // progress and not a single jump at the end.
        touchMove(0, (down.x + up.x) / 2, (down.y + up.y) / 2);
        stepFrames(1);
        touchMove(0, up.x, up.y);
        stepFrames(1);
        if (cancel)
            touchCancel(0, up.x, up.y);
        else
            touchUp(0, up.x, up.y);
        stepFrames(1);
    }

    Layer* layer = nullptr;
    int touchLayerBegan = 0;
    std::vector<Selection> selections;
};

TEST_F(ItemScrollViewTest, ItemsAreNumberedFromTheFirstIndexAndOddPositionsSparkle)
{
    const struct {
        int beginIndex;
        int totalCount;
    } cases[] = {{1, 12}, {3, 4}};
    for (const auto& c : cases) {
        ItemScrollView* strip = addStrip(c.beginIndex, c.totalCount);
        std::vector<ItemCell*> list = cells(strip);
        ASSERT_EQ(list.size(), static_cast<size_t>(c.totalCount));
        // With first index 3 and four items, positions 0 to 3 hold items 3 to 6, and positions 1
        // and 3, which are items 4 and 6, sparkle.
        for (int p = 0; p < c.totalCount; ++p) {
            const int n = c.beginIndex + p;
            EXPECT_EQ(list[p]->getTag(), n);
            EXPECT_EQ(list[p]->getIconName(), "content/category/fruit_icon/" + std::to_string(n) + ".png");
            EXPECT_EQ(hasSparkle(list[p]), p % 2 == 1) << "item " << n;
        }
        // Taken away so that the next case has the layer to itself.
        strip->removeFromParent();
    }
}

TEST_F(ItemScrollViewTest, TheStripStartsAMarginInAndEndsHalfAnIconPastTheLast)
{
    ItemScrollView* strip = addStrip(1, 6);
    std::vector<ItemCell*> list = cells(strip);
    ASSERT_EQ(list.size(), 6u);
    for (size_t p = 0; p < list.size(); ++p) {
        // The first centre is the margin plus half an icon, 40 + 45 = 85, and each next one is an
        // icon plus a margin further, 90 + 40 = 130.
        EXPECT_FLOAT_EQ(list[p]->getPositionX(), 85 + 130 * static_cast<float>(p)) << p;
        EXPECT_FLOAT_EQ(list[p]->getPositionY(), 75) << p;
        EXPECT_EQ(list[p]->getContentSize(), Size(90, 90));
    }
    // The sixth centre is at 85 + 5 x 130 = 735 and its right edge at 780; half an icon more makes
    // 825.
    EXPECT_EQ(strip->getListView()->getInnerContainerSize(), Size(825, 150));
    Sprite* frame = strip->getListFrame();
    ASSERT_NE(frame, nullptr);
    // Below the cells' z-order, so the frame is drawn behind them.
    EXPECT_EQ(frame->getLocalZOrder(), -1);
    // Centred across the 590 width and 10 points below the middle of the 150 height.
    EXPECT_EQ(frame->getPosition(), Vec2(295, 65));

    // Three icing-sized items leave the row narrower than the strip: it
    // stays the strip's width, and the cells stand where the screen shows
    // them.
    ItemScrollView* three = addStrip(1, 3);
    EXPECT_EQ(three->getListView()->getInnerContainerSize(), kStrip);
    // The strip's corner plus the place inside it: 25 + 85 = 110 and 690 + 75 = 765. The third is
    // 2 x 130 further, at 370.
    EXPECT_EQ(world(cell(three, 1)), Vec2(110, 765));
    EXPECT_EQ(world(cell(three, 3)), Vec2(370, 765));
    Vec2 at = world(cell(three, 2));
    tap(at.x, at.y);
    // The six-item strip still stands underneath at the same place; a single selection shows that
    // only the upper strip took the tap.
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].number, 2);

    // No items: an empty strip with its frame.
    ItemScrollView* none = addStrip(1, 0);
    EXPECT_TRUE(cells(none).empty());
    EXPECT_EQ(none->getListView()->getInnerContainerSize(), kStrip);
    EXPECT_NE(none->getListFrame(), nullptr);
}

TEST_F(ItemScrollViewTest, ATapHighlightsOneCellAndReportsItsNumberWithTheCategory)
{
    ItemScrollView* strip = addStrip(1, 6);
    // Both places, (240, 765) and (370, 765), can be read up front because a tap does not scroll
    // the strip.
    Vec2 second = world(cell(strip, 2));
    Vec2 third = world(cell(strip, 3));
    tap(second.x, second.y);
    tap(third.x, third.y);
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_EQ(selections[1].number, 3);
    EXPECT_EQ(selections[1].record.decTypeName, "fruit_1_heart");
    EXPECT_EQ(selections[1].record.pathName, "fruit");
    EXPECT_EQ(selections[1].record.totalCount, 6);
    EXPECT_EQ(strip->getSelectedCell(), cell(strip, 3));
    for (ItemCell* c : cells(strip))
        EXPECT_EQ(highlighted(c), c->getTag() == 3) << c->getTag();
    // The strip took every tap for itself.
    EXPECT_EQ(touchLayerBegan, 0);
    // The strip also keeps where the chosen item stood on the screen, until a reload sets it back
    // to zero.
    EXPECT_EQ(strip->getWorldItemPos(), third);

    // A reload: nothing selected, the same frame behind.
    Sprite* frame = strip->getListFrame();
    // Fetch cells again after this call, as the loop below does, instead of keeping pointers from
    // before it.
    strip->reloadData();
    EXPECT_EQ(strip->getSelectedCell(), nullptr);
    EXPECT_EQ(strip->getListFrame(), frame);
    EXPECT_EQ(strip->getWorldItemPos(), Vec2(0, 0));
    for (ItemCell* c : cells(strip))
        EXPECT_FALSE(highlighted(c)) << c->getTag();
}

// Both places are offsets from the first icon's centre, so {130, 0} is the centre of the second
// icon.
struct GestureCase {
    const char* name;
    Vec2 from;  // from the first icon's centre
    Vec2 to;
    bool cancel;
    int chosen;  // 0: nothing
};

TEST_F(ItemScrollViewTest, OnlyATouchThatBeganOnAnIconAndDidNotScrollChoosesIt)
{
    // The first icon is at (110, 765), the second 130 to the right.
    const GestureCase cases[] = {
        {"dragged 16 along the strip onto the next icon", {0, 0}, {16, 0}, false, 0},
        {"moved 12 along: the strip moved, but no scroll", {0, 0}, {-12, 0}, false, 1},
        {"lifted far below the strip", {0, 0}, {0, -200}, false, 1},
        {"cancelled", {0, 0}, {0, 0}, true, 0},
        {"began in the gap between icons", {65, 0}, {130, 0}, false, 0},
    };
    for (const GestureCase& c : cases) {
        // A fresh strip for each case, since a drag may leave the old one scrolled or with a cell
        // selected.
        ItemScrollView* strip = addStrip(1, 6);
        selections.clear();
        Vec2 first = world(cell(strip, 1));
        // Along the strip, 12 points still count as a tap and 16 as a scroll. Movement across it
        // does not count, so lifting 200 below still chooses. The gap case starts 65 from the
        // centre, 20 past the icon's edge at 45, and ends right on the second icon without
        // choosing it.
        press(first + c.from, first + c.to, c.cancel);
        if (c.chosen == 0) {
            EXPECT_TRUE(selections.empty()) << c.name;
            EXPECT_EQ(strip->getSelectedCell(), nullptr) << c.name;
        } else {
            ASSERT_EQ(selections.size(), 1u) << c.name;
            EXPECT_EQ(selections[0].number, c.chosen) << c.name;
        }
        strip->removeFromParent();
    }
    // Even the touches that chose nothing were kept from the layer below.
    EXPECT_EQ(touchLayerBegan, 0);
}

TEST_F(ItemScrollViewTest, AHalfHiddenIconIsChosenOnlyWhileAProbePointIsInView)
{
    ItemScrollView* strip = addStrip(1, 6);
    // Icon 5's centre is in the strip (which ends at 615), but its probe
    // points, on its right edge, lie past the end.
    scrollTo(strip, -30);
    Vec2 fifth = world(cell(strip, 5));
    ASSERT_FLOAT_EQ(fifth.x, 600);
    // Emptied just before the tap, so that the count below is of this tap alone.
    clearLog();
    tap(600, fifth.y);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(countLogged("touch no in scrollview"), 1);

    // Icon 2's centre has gone past the left end (at 25), its probe points
    // have not.
    scrollTo(strip, -225);
    Vec2 second = world(cell(strip, 2));
    ASSERT_FLOAT_EQ(second.x, 15);
    // The centre is out of view, so the tap goes to the part still showing, between 25 and 60.
    tap(40, second.y);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].number, 2);
}

TEST_F(ItemScrollViewTest, AVerticalStripPutsTheFirstItemOnTopAndGlidesThere)
{
    ItemScrollView* strip = addStrip(1, 3, false, ItemScrollView::VERTICAL);
    // Laid out from the bottom: the last item first.
    EXPECT_EQ(cell(strip, 3)->getPosition(), Vec2(296, 85));
    EXPECT_EQ(cell(strip, 2)->getPosition(), Vec2(296, 215));
    EXPECT_EQ(cell(strip, 1)->getPosition(), Vec2(296, 345));
    ExpandScrollView* list = strip->getListView();
    // Item 1 ends at 345 + 45 = 390, and a margin of 40 on top makes 430.
    EXPECT_EQ(list->getInnerContainerSize(), Size(590, 430));
    // The strip starts to glide by itself after the reload, and the percentage is what remains to
    // the top: of the 430 - 150 = 280 points of travel, half are left here and none after the next
    // wait.
    runFor(0.1f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 50);
    runFor(0.7f);
    EXPECT_FLOAT_EQ(list->getScrolledPercentVertical(), 0);
}

TEST_F(ItemScrollViewTest, TableModeGivesARowPerItemAndOneEmptyRow)
{
    ItemScrollView* picker = addStrip(1, 3, true, ItemScrollView::VERTICAL);
    ui::TableView* table = picker->getTableView();
    ASSERT_NE(table, nullptr);
    // The row size does not follow the strip, which is 590 wide.
    EXPECT_EQ(picker->cellSizeForTable(table), Size(640, 130));
    EXPECT_EQ(picker->tableCellSizeForIndex(table, 2), Size(640, 130));
    // Three items and the empty row at the end.
    ASSERT_EQ(table->getCellCount(), 4u);
    for (size_t r = 0; r < 3; ++r) {
        ui::TableViewCell* row = table->cellAtIndex(r);
        ASSERT_NE(row, nullptr);
        // Rows count from 0 and items from 1, so row 0 holds the cell tagged 1.
        auto* item = dynamic_cast<ItemCell*>(row->getChildByTag(static_cast<int>(r) + 1));
        ASSERT_NE(item, nullptr) << r;
        EXPECT_EQ(item->getPosition(), Vec2(85, 60));
        // The same rule as in the strip: of the positions 0 to 2 only position 1 is odd.
        EXPECT_EQ(hasSparkle(item), r == 1);
    }
    EXPECT_TRUE(table->cellAtIndex(3)->getChildren().empty());
    // One line for each row built, the empty one included.
    EXPECT_EQ(loggedStartingWith("idx = ").size(), 4u);

    // Row 0 shows at the top; a tap on its item chooses it.
    auto* first = dynamic_cast<ItemCell*>(table->cellAtIndex(0)->getChildByTag(1));
    Vec2 at = first->getParent()->convertToWorldSpace(first->getPosition());
    clearLog();
    tap(at.x, at.y);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].number, 1);
    EXPECT_EQ(countLogged("====="), 1);
    // A drag chooses nothing.
    press(at, at + Vec2(0, -30));
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(ItemScrollViewTest, PagingButtonsStepTheStripAndOkCallsTheOwner)
{
    ItemScrollView* strip = addStrip(1, 6);
    int oks = 0;
    strip->okCallback = [&oks] { ++oks; };
    // The strip tells the paging buttons apart by name; the picture only gives them something to
    // show.
    auto named = [this](const char* name) {
        ui::Button* b = ui::Button::create("content/category/icon/xx.png");
        b->setName(name);
        layer->addChild(b);
        return b;
    };
    ui::Button* down = named("down");
    ui::Button* ok = named("ok");
    // (590 - 0) x 100 / 825 = 71, and ten on.
    EXPECT_EQ(strip->getPercent(), 71);
    // Called directly, because these buttons are not wired to the strip. The button is disabled
    // while the strip moves, which keeps a second press from starting another step.
    strip->_onButtonCallback(down, ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(down->isEnabled());
    runFor(1.0f);
    EXPECT_TRUE(down->isEnabled());
    // The container can travel 590 - 825 = -235 in all. From 71 the step goes to 81 percent, which
    // is -235 x 0.81 = -190.35.
    EXPECT_NEAR(strip->getListView()->getInnerContainerPosition().x, -235 * 0.81f, 0.01f);
    // Only the end of a touch counts as a press, so the two calls together make one ok.
    strip->_onButtonCallback(ok, ui::Widget::TouchEventType::MOVED);
    strip->_onButtonCallback(ok, ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(oks, 1);

    // An upright strip no taller than its view has nothing to page.
    ItemScrollView* upright = addStrip(1, 1, false, ItemScrollView::VERTICAL);
    runFor(1.0f);
    EXPECT_EQ(upright->getPercent(), 0);
}

TEST_F(ItemScrollViewTest, ACellIsAsWideAsItsBackgroundOrItsIcon)
{
    // The pack's icon is 90 x 90.
    const struct {
        const char* background;
        Size size;
    } cases[] = {
        {"", {90, 90}},
        {"content/category/icon/dec_frame2.png", {600, 160}},  // wider: its size
        {"content/category/sprinkle/1.png", {90, 90}},         // narrower: the icon's
    };
    // The wider picture gives both measures: the 600 x 160 background beats the 90-point icon,
    // while a narrower background leaves the cell at 90 x 90.
    for (const auto& c : cases) {
        ItemCell* item = ItemCell::create(c.background, "content/category/icon/xx.png", "content/category/icon/xx.png",
                                          "content/category/fruit_icon/1.png");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getContentSize(), c.size) << c.background;
        // Selecting shows the selected picture and the overlay together and hides the background.
        item->setSelected(true);
        EXPECT_TRUE(item->getSelectedSprite()->isVisible());
        EXPECT_TRUE(item->getOverlaySprite()->isVisible());
        EXPECT_EQ(item->getOverlaySprite()->getLocalZOrder(), 2);
        // A cell may have no background sprite, so it is checked only where there is one.
        if (item->getBackgroundSprite()) {
            EXPECT_FALSE(item->getBackgroundSprite()->isVisible());
        }
        item->setSelected(false);
        EXPECT_FALSE(item->getSelectedSprite()->isVisible());
        EXPECT_FALSE(item->getOverlaySprite()->isVisible());
    }
}

}  // namespace
