#pragma once
#include <cstddef>

#include "kiln/math/Size.h"

namespace kiln::ui {

class TableView;
class TableViewCell;

// What a table view asks of its owner.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) = 0;
    // A cell for that index: a dequeued one or a new one; none leaves a gap.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t idx) = 0;
};

}  // namespace kiln::ui
