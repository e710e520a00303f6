#pragma once
#include <cstddef>
#include <vector>

#include "kiln/ui/ScrollView.h"
#include "kiln/ui/TableViewCell.h"
#include "kiln/ui/TableViewDataSource.h"
#include "kiln/ui/TableViewDelegate.h"

namespace kiln::ui {

// A scroll view of cells laid end to end along its direction (vertical or
// horizontal), each cell as big as the data source says. The tables the game
// shows are short, so reloadData builds every cell at once; the cells of the
// previous load wait in a queue for dequeueCell.
//
// Cells are anchored at their lower-left corner. Vertical tables fill from the
// top down by default: cell 0 at the top.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    // The data source and delegate are not owned.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _delegate = delegate; }
    TableViewDelegate* getDelegate() const { return _delegate; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _fillOrder; }
    // Only vertical and horizontal lay cells out; others count as vertical.
    void setDirection(Direction direction) override;

    // Asks the data source again for everything and shows the first cell.
    void reloadData();
    // The live cell of that index, or none.
    TableViewCell* cellAtIndex(size_t idx) const;
    // A cell of an earlier load, for reuse; none when the queue is empty.
    TableViewCell* dequeueCell();
    size_t getCellCount() const { return _cells.size(); }
    // Lower-left corner of a cell in the inner container.
    Vec2 offsetFromIndex(size_t idx) const;
    // The index of the cell under a point of the inner container, or -1.
    ptrdiff_t indexFromOffset(const Vec2& offset) const;
    // The touch now down has moved (dragged) since it began.
    bool isTouchMoved() const { return _dragging; }

    // A tap released on a cell reaches the delegate after the view's own
    // release handling.
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    bool isVertical() const { return _direction != Direction::HORIZONTAL; }

    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _delegate = nullptr;
    VerticalFillOrder _fillOrder = VerticalFillOrder::TOP_DOWN;
    // Start of each cell along the direction, from the first cell's edge;
    // one more entry than cells (the total length).
    std::vector<float> _starts;
    std::vector<TableViewCell*> _cells;       // retained, by index; may hold none
    std::vector<TableViewCell*> _freeCells;   // retained
};

}  // namespace kiln::ui
