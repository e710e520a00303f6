/*
 * Fills a scrolling strip with item cells and turns a tap on one into a selection reported to the
 * owner. The mode picked in init decides which of two scroll views exists, and scrollingView hides
 * that choice from the direction and paging code. In list mode reloadData builds and places all
 * cells at once; in table mode the table view asks for rows through the data source methods. Both
 * ways go through makeCell, which wires each cell to _onCellSelected.
 */
#include "Scenes/Decorate/ItemScrollView.h"

#include <algorithm>
#include <new>
#include <string>

#include "Depends/Extension/ExpandScrollView.h"
#include "Scenes/Decorate/ItemCell.h"
#include "Scenes/Decorate/ScrollPaging.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/TableView.h"
#include "kiln/ui/TableViewCell.h"

using namespace kiln;
using kiln::ui::TableView;
using kiln::ui::TableViewCell;
using kiln::ui::Widget;

namespace {

const char* const kSparkle = "particle/dec.plist";
constexpr int kSparkleZ = 20;
// Table mode: rows of 640 x 130, the item at (85, 60) in its row.
const Size kRowSize(640, 130);
const Vec2 kRowItemPosition(85, 60);
// A vertical list shows its middle, then glides to its top.
constexpr float kMiddleTime = 0.1f;
// Longer than kMiddleTime, so the move to the middle has ended before the glide to the top starts.
constexpr float kTopAfter = 0.2f;
constexpr float kTopTime = 0.5f;

}  // namespace

ItemScrollView* ItemScrollView::createWithSize(const Size& size, bool tableMode)
{
    ItemScrollView* picker = new (std::nothrow) ItemScrollView();
    if (picker && picker->init(size, tableMode)) {
        picker->autorelease();
        return picker;
    }
    delete picker;
    return nullptr;
}

bool ItemScrollView::init(const Size& size, bool table)
{
    if (!Layer::init())
        return false;
    // Reset before the table view gets this object as its data source, so a row count asked for
    // from then on reads an initialised record.
    categoryData.init();
    selectCallback = nullptr;
    tableMode = table;
    if (tableMode) {
        tableView = TableView::create(this, size);
        if (!tableView)
            return false;
        tableView->setDelegate(this);
        addChild(tableView);
        tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        tableView->setDirection(ui::ScrollView::Direction::VERTICAL);
        tableView->setSwallowTouches(true);
    } else {
        listView = ExpandScrollView::create();
        if (!listView)
            return false;
        listView->setContentSize(size);
        addChild(listView);
        listView->setDirection(ui::ScrollView::Direction::VERTICAL);
        listView->setScrollBarEnabled(false);
        // The screen's touch layer lies under the strip: an item tap is not
        // a tap on the cookie.
        listView->setSwallowTouches(true);
    }
    setContentSize(size);
    return true;
}

ui::ScrollView* ItemScrollView::scrollingView() const
{
    if (tableMode)
        return tableView;
    return listView;
}

// Call it before reloadData: the layout reads the direction there, and changing it later does not
// move cells already placed.
void ItemScrollView::setDirection(Direction value)
{
    direction = value;
    scrollingView()->setDirection(direction == HORIZONTAL ? ui::ScrollView::Direction::HORIZONTAL
                                                          : ui::ScrollView::Direction::VERTICAL);
}

ItemCell* ItemScrollView::makeCell(int position)
{
    // With beginIndex 100, position 3 becomes item 103 and its picture name ends in 103.png.
    // Whether a cell sparkles depends on the position, not on this number.
    const int number = position + categoryData.beginIndex;
    ItemCell* cell = ItemCell::create(cellBackgroundName, cellSelectedName, cellOverlayName,
                                      iconPrefix + std::to_string(number) + ".png");
    if (!cell)
        return nullptr;
    if (position % 2 == 1) {
        if (ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle)) {
            sparkle->setPosition(Vec2(0, 0));
            cell->addChild(sparkle, kSparkleZ);
        }
    }
    // _onCellSelected reads the item number back from this tag.
    cell->setTag(number);
    cell->cellCallback = [this](ItemCell* c) { _onCellSelected(c); };
    return cell;
}

void ItemScrollView::reloadData()
{
    // The pointer is not owned and the old cells are about to go, so it is cleared first.
    selectedCell = nullptr;
    if (tableMode) {
        tableView->reloadData();
        return;
    }
    listView->removeAllChildren();
    // The frame is a child of the layer, not of the list, so clearing the list leaves it in place;
    // frameName is read only when the frame is built.
    if (!listFrame) {
        listFrame = frameName.empty() ? Sprite::create() : Sprite::create(frameName);
        if (listFrame)
            addChild(listFrame, -1);
    }

    const Size& size = getContentSize();
    const bool horizontal = direction == HORIZONTAL;
    const int count = std::max(0, categoryData.totalCount);
    Vec2 previous;
    Size previousSize;
    for (int i = 0; i < count; ++i) {
        // A vertical strip puts the first item on top.
        const int position = horizontal ? i : count - 1 - i;
        ItemCell* cell = makeCell(position);
        // A cell that could not be made leaves no gap, because previous and previousSize stay as
        // they were.
        if (!cell)
            continue;
        listView->addChild(cell);
        const Size& cellSize = cell->getContentSize();
        // Each centre is the last centre plus the margin and half of both cells. Vertically, with
        // margin 10 and cells 100 high, the centres are at 60 and 170. As y grows upwards, the
        // loop starts with the last item so that the first ends highest.
        Vec2 at = horizontal
                      ? Vec2(previous.x + margin + previousSize.width / 2 + cellSize.width / 2, size.height / 2)
                      : Vec2(size.width / 2 + 1, previous.y + margin + previousSize.height / 2 + cellSize.height / 2);
        cell->setPosition(at);
        previous = at;
        previousSize = cellSize;
    }

    const Size& view = listView->getContentSize();
    if (listView->getDirection() == ui::ScrollView::Direction::HORIZONTAL) {
        // The last centre plus a whole cell width: with margin 10 and two cells 100 wide, 170 +
        // 100 = 270.
        listView->setInnerContainerSize(Size(previous.x + previousSize.width, view.height));
        if (listFrame)
            listFrame->setPosition(Vec2(size.width / 2, size.height / 2 - 10));
    } else {
        // The last centre plus half a cell and a closing margin: 170 + 50 + 10 = 230 in the
        // example above. With no cells it is just the margin.
        listView->setInnerContainerSize(Size(view.width, previous.y + previousSize.height / 2 + margin));
        if (listFrame)
            listFrame->setPosition(Vec2(listFrame->getContentSize().width / 2, size.height / 2));
        listView->scrollToPercentVertical(50, kMiddleTime, false);
        // The action runs on the list itself, so it captures the list and not this layer.
        ExpandScrollView* list = listView;
        list->runAction(Sequence::create(DelayTime::create(kTopAfter),
                                         CallFunc::create([list] { list->scrollToTop(kTopTime, true); })));
    }
}

void ItemScrollView::_onCellSelected(ItemCell* cell)
{
    if (tableMode ? tableView->isTouchMoved() : listView->isScrolled())
        return;
    ui::ScrollView* view = scrollingView();
    // The bounding box is in this layer's space; its origin is moved to world space to match the
    // probe points below.
    Rect box = view->getBoundingBox();
    box.origin = convertToWorldSpace(box.origin);
    const Size& size = cell->getContentSize();
    Vec2 upper;
    Vec2 lower;
    if (tableMode && cell->getParent()) {
        upper = lower = cell->getParent()->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    } else {
        // The cell's origin is its centre, so a cell 100 x 200 is probed at (50, 60) and (50,
        // -60). One point inside the strip is enough, which lets a partly visible cell be chosen.
        upper = cell->convertToWorldSpace(Vec2(size.width / 2, size.height * 0.3f));
        lower = cell->convertToWorldSpace(Vec2(size.width / 2, -size.height * 0.3f));
    }
    if (!box.containsPoint(upper) && !box.containsPoint(lower)) {
        log("touch no in scrollview");
        return;
    }
    // The old cell is cleared before the new one is lit; in the other order, tapping the selected
    // cell again would switch its highlight off.
    if (selectedCell)
        selectedCell->setSelected(false);
    cell->setSelected(true);
    selectedCell = cell;
    // selectedCell is already set here, so the handler can call getWorldItemPos for the new
    // choice.
    if (selectCallback) {
        SelectCallback callback = selectCallback;
        callback(cell->getTag(), DecorateConfigData::copy(categoryData));
    }
}

void ItemScrollView::setSelected(bool selected)
{
    if (selectedCell)
        selectedCell->setSelected(selected);
}

Vec2 ItemScrollView::getWorldItemPos()
{
    if (!selectedCell || !selectedCell->getParent())
        return Vec2();
    // A node's position is in its parent's space, so the parent does the conversion.
    return selectedCell->getParent()->convertToWorldSpace(selectedCell->getPosition());
}

// --- table mode ---

Size ItemScrollView::cellSizeForTable(TableView*) { return kRowSize; }

Size ItemScrollView::tableCellSizeForIndex(TableView* table, size_t) { return cellSizeForTable(table); }

size_t ItemScrollView::numberOfCellsInTableView(TableView*)
{
    // One row more than items, left empty.
    return static_cast<size_t>(std::max(0, categoryData.totalCount)) + 1;
}

TableViewCell* ItemScrollView::tableCellAtIndex(TableView* table, size_t idx)
{
    TableViewCell* row = table->dequeueCell();
    if (!row)
        row = TableViewCell::create();
    if (!row)
        return nullptr;
    // A dequeued row may still hold the item it showed before.
    row->removeAllChildren();
    log("idx = %zd", static_cast<ptrdiff_t>(idx));
    // With three items the rows are 0 to 3, and row 3 fails this test and stays blank.
    if (idx < static_cast<size_t>(std::max(0, categoryData.totalCount))) {
        if (ItemCell* cell = makeCell(static_cast<int>(idx))) {
            cell->setPosition(kRowItemPosition);
            row->addChild(cell);
        }
    }
    return row;
}

// Selection does not come through here but from the cell's own touch listener.
void ItemScrollView::tableCellTouched(TableView*, TableViewCell*) { log("====="); }

// --- paging ---

int ItemScrollView::getPercent()
{
    scrollPercent = ScrollPaging::getPercent(scrollingView(), direction == HORIZONTAL);
    return scrollPercent;
}

void ItemScrollView::scrollToPre()
{
    const bool horizontal = direction == HORIZONTAL;
    // The position is measured afresh, since the child may have dragged the strip since the last
    // page; scrollPercent then holds the target instead of the measured value.
    scrollPercent = ScrollPaging::previous(scrollingView(), horizontal, getPercent());
    ScrollPaging::scrollTo(scrollingView(), horizontal, scrollPercent);
}

void ItemScrollView::scrollToNext()
{
    const bool horizontal = direction == HORIZONTAL;
    scrollPercent = ScrollPaging::next(scrollingView(), horizontal, getPercent());
    ScrollPaging::scrollTo(scrollingView(), horizontal, scrollPercent);
}

void ItemScrollView::_onButtonCallback(Ref* sender, Widget::TouchEventType type)
{
    Widget* button = ScrollPaging::released(sender, type);
    if (!button)
        return;
    // Buttons are told apart by node name, so the owner must name them exactly so; other names do
    // nothing.
    if (button->getName() == "up") {
        scrollToPre();
    } else if (button->getName() == "down") {
        scrollToNext();
    } else if (button->getName() == "ok" && okCallback) {
        OkCallback callback = okCallback;
        callback();
    }
}
