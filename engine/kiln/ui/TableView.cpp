/*
 * Fills the scroll view's container with cells from a data source and translates between cell
 * indices, positions and taps. reloadData does the building: it retires the old cells to a queue,
 * measures all new ones into a running list of start positions, then fetches and places them. Both
 * index conversions read that list, so they find nothing before the first load. Creating the table
 * or changing its source or direction does not load; reloadData has to be called afterwards.
 */
#include "kiln/ui/TableView.h"

#include <algorithm>
#include <new>

#include "kiln/event/Touch.h"

namespace kiln::ui {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    auto* table = new (std::nothrow) TableView();
    if (table && table->initWithViewSize(dataSource, viewSize)) {
        table->autorelease();
        return table;
    }
    // Reached when allocation or initialization failed; deleting null does nothing.
    delete table;
    return nullptr;
}

bool TableView::initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize)
{
    if (!ScrollView::init())
        return false;
    _dataSource = dataSource;
    setContentSize(viewSize);
    return true;
}

TableView::~TableView()
{
    for (TableViewCell* cell : _cells)
        if (cell)
            cell->release();
    for (TableViewCell* cell : _freeCells)
        cell->release();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (_fillOrder == order)
        return;
    _fillOrder = order;
    reloadData();
}

void TableView::setDirection(Direction direction)
{
    ScrollView::setDirection(direction == Direction::HORIZONTAL ? Direction::HORIZONTAL : Direction::VERTICAL);
}

// With cell heights 40 and 60 the starts are 0, 40, 100; in a container 300 high, top-down cells
// sit at y = 260 and 200. Using the container's height keeps a short table at the top of the view.
// An index without a cell gives (0, 0).
Vec2 TableView::offsetFromIndex(size_t idx) const
{
    if (idx + 1 >= _starts.size())
        return Vec2();
    if (!isVertical())
        return Vec2(_starts[idx], 0);
    if (_fillOrder == VerticalFillOrder::BOTTOM_UP)
        return Vec2(0, _starts[idx]);
    // Top down: the cell's lower edge, counted from the container's top.
    return Vec2(0, getInnerContainerSize().height - _starts[idx + 1]);
}

ptrdiff_t TableView::indexFromOffset(const Vec2& offset) const
{
    if (_starts.size() < 2)
        return -1;
    float along = isVertical() ? offset.y : offset.x;
    if (isVertical() && _fillOrder == VerticalFillOrder::TOP_DOWN)
        along = getInnerContainerSize().height - along;
    if (along < 0 || along > _starts.back())
        return -1;
    // Finds the first start beyond the point; the cell before it is the one hit. With starts 0,
    // 40, 100, a point at 40 belongs to cell 1. The far end, 100, would give 2 and is brought back
    // to the last cell. The position across the direction is not checked.
    auto it = std::upper_bound(_starts.begin(), _starts.end(), along);
    ptrdiff_t idx = (it - _starts.begin()) - 1;
    return std::min<ptrdiff_t>(idx, static_cast<ptrdiff_t>(_cells.size()) - 1);
}

TableViewCell* TableView::cellAtIndex(size_t idx) const { return idx < _cells.size() ? _cells[idx] : nullptr; }

TableViewCell* TableView::dequeueCell()
{
    if (_freeCells.empty())
        return nullptr;
    TableViewCell* cell = _freeCells.front();
    _freeCells.erase(_freeCells.begin());
    // Passes on the queue's reference: the cell lives until the pool drains unless someone retains
    // it, as reloadData does.
    cell->autorelease();
    return cell;
}

void TableView::reloadData()
{
    for (TableViewCell* cell : _cells) {
        if (!cell)
            continue;
        cell->removeFromParentAndCleanup(true);
        cell->reset();
        _freeCells.push_back(cell);  // keeps the reference the list held
    }
    _cells.clear();
    _starts.assign(1, 0.0f);
    if (!_dataSource) {
        setInnerContainerSize(Size());
        return;
    }
    size_t count = _dataSource->numberOfCellsInTableView(this);
    float breadth = 0;
    // All sizes come first because top-down positions depend on the final container height.
    for (size_t i = 0; i < count; ++i) {
        Size size = _dataSource->tableCellSizeForIndex(this, i);
        _starts.push_back(_starts.back() + (isVertical() ? size.height : size.width));
        breadth = std::max(breadth, isVertical() ? size.width : size.height);
    }
    setInnerContainerSize(isVertical() ? Size(breadth, _starts.back()) : Size(_starts.back(), breadth));

    for (size_t i = 0; i < count; ++i) {
        TableViewCell* cell = _dataSource->tableCellAtIndex(this, i);
        if (cell) {
            cell->retain();
            cell->setIdx(static_cast<ptrdiff_t>(i));
            cell->setAnchorPoint(Vec2(0, 0));
            cell->setPosition(offsetFromIndex(i));
            if (cell->getParent() != _innerContainer) {
                cell->removeFromParentAndCleanup(true);
                _innerContainer->addChild(cell);
            }
        }
        // An index without a cell still takes a slot, so later cells keep their index.
        _cells.push_back(cell);
    }
    if (isVertical() && _fillOrder == VerticalFillOrder::BOTTOM_UP)
        jumpToBottom();
    else
        setInnerContainerPosition(Vec2(0, getContentSize().height - getInnerContainerSize().height));
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    // Decided before the base class runs, since its release handling forgets the touch and clears
    // the drag flag.
    bool tap = touch == _trackedTouch && !_dragging && hitTest(touch->getLocation());
    ScrollView::onTouchEnded(touch, event);
    if (!tap || !_delegate)
        return;
    ptrdiff_t idx = indexFromOffset(_innerContainer->convertToNodeSpace(touch->getLocation()));
    if (idx >= 0 && _cells[static_cast<size_t>(idx)]) {
        // Keeps the table alive if the delegate lets go of it during the call.
        retain();
        _delegate->tableCellTouched(this, _cells[static_cast<size_t>(idx)]);
        release();
    }
}

}  // namespace kiln::ui
