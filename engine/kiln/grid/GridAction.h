#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Size.h"

namespace kiln {

class Grid;
class NodeGrid;

// Base of the effects that distort a grid node's picture. Starting one on a
// NodeGrid gives the node a grid of the action's size (reusing the one it
// has when the size matches) and makes this action its driver; stopping it,
// or its end, puts the grid back undistorted and idle, so the node draws its
// children plainly again. On any other kind of node it logs and does nothing.
class GridAction : public ActionInterval {
public:
    const Size& getGridSize() const { return _gridSize; }
    void startWithTarget(Node* target) override;
    void stop() override;
    // Only the grid is touched, from the frame of start to the frame of stop.
    void update(float t) override;

protected:
    bool initWithDuration(float duration, const Size& gridSize);
    // The grid being driven; none when the target is not a grid node.
    Grid* getGrid() const;
    // Writes the offsets for fraction t of the action's life.
    virtual void distort(Grid& grid, float t) = 0;

    Size _gridSize;
    NodeGrid* _gridNode = nullptr;
};

}  // namespace kiln
