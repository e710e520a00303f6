#pragma once
#include <cstddef>

#include "kiln/node/Node.h"

namespace kiln::ui {

// One row (or column) of a table view: a plain node the data source fills.
class TableViewCell : public Node {
public:
    static constexpr ptrdiff_t INVALID_INDEX = -1;

    KILN_CREATE_FUNC(TableViewCell)

    ptrdiff_t getIdx() const { return _idx; }
    void setIdx(ptrdiff_t idx) { _idx = idx; }
    // Forgets its index before the cell is reused.
    void reset();

protected:
    TableViewCell() = default;

    ptrdiff_t _idx = INVALID_INDEX;
};

}  // namespace kiln::ui
