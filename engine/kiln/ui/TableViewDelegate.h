#pragma once

namespace kiln::ui {

class TableView;
class TableViewCell;

// What a table view tells its owner.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    // A tap (a touch that did not drag) released on a cell.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

}  // namespace kiln::ui
