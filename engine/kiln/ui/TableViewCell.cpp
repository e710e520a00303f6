/*
 * Puts a cell back to the index a new one has.
 */
#include "kiln/ui/TableViewCell.h"

namespace kiln::ui {

void TableViewCell::reset() { _idx = INVALID_INDEX; }

}  // namespace kiln::ui
