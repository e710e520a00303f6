/*
 * Ties an action's life to a grid: start finds or makes one of the right size and takes ownership,
 * update hands it to distort, and stop gives it back.
 */
#include "kiln/grid/GridAction.h"

#include "kiln/base/Log.h"
#include "kiln/grid/Grid.h"
#include "kiln/grid/NodeGrid.h"

namespace kiln {

bool GridAction::initWithDuration(float duration, const Size& gridSize)
{
    _gridSize = gridSize;
    return ActionInterval::initWithDuration(duration);
}

void GridAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _gridNode = dynamic_cast<NodeGrid*>(target);
    if (!_gridNode) {
        log("a grid effect runs only on a grid node; ignored");
        return;
    }
    // Fractions are cut off: 8.9 gives 8 columns, while 0.5 gives 0, which Grid::create refuses.
    const int cols = static_cast<int>(_gridSize.width), rows = static_cast<int>(_gridSize.height);
    Grid* grid = _gridNode->getGrid();
    if (!grid || grid->getColumns() != cols || grid->getRows() != rows) {
        grid = Grid::create(cols, rows);
        if (!grid) {
            _gridNode = nullptr;
            return;
        }
        _gridNode->setGrid(grid);
    }
    // A reused grid may still hold offsets from an effect that this one replaces.
    grid->reset();
    grid->activate(this);
}

Grid* GridAction::getGrid() const
{
    if (!_gridNode)
        return nullptr;
    Grid* grid = _gridNode->getGrid();
    // Once a newer effect owns the grid this returns null, so the older one neither writes offsets
    // nor resets it.
    return grid && grid->getOwner() == this ? grid : nullptr;
}

void GridAction::update(float t)
{
    if (Grid* grid = getGrid())
        distort(*grid, t);
}

void GridAction::stop()
{
    // Reached by a stop from outside and by the end of the duration alike:
    // either way the ripple ends and the picture is whole again.
    if (Grid* grid = getGrid())
        grid->deactivate(this);
    _gridNode = nullptr;
    ActionInterval::stop();
}

}  // namespace kiln
