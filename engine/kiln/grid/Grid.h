#pragma once
#include <vector>

#include "kiln/base/Ref.h"
#include "kiln/math/Rect.h"

namespace kiln {

class Action;

// The deformable mesh of a grid node: cols x rows cells over the area the
// node captures, (cols + 1) x (rows + 1) vertices. Each vertex sits at its
// place in the regular lattice plus an offset in points (in the grid node's
// space); effects write the offsets.
//
// A grid is drawn through only while it is active, i.e. while an effect owns
// it; otherwise the node's children are drawn as they are.
class Grid : public Ref {
public:
    // None for sizes below 1 x 1 (logged).
    static Grid* create(int columns, int rows);

    int getColumns() const { return _columns; }
    int getRows() const { return _rows; }
    // i in [0, columns], j in [0, rows]; (0, 0) is the lower-left vertex.
    const Vec2& getOffset(int i, int j) const { return _offsets[index(i, j)]; }
    void setOffset(int i, int j, const Vec2& offset) { _offsets[index(i, j)] = offset; }
    // Vertex (i, j) of the undistorted lattice over `area`, measured from
    // the area's lower-left corner, on whole points.
    Vec2 latticePoint(const Rect& area, int i, int j) const;
    // Where vertex (i, j) lands, offset included, when the lattice covers
    // `area`.
    Vec2 vertexIn(const Rect& area, int i, int j) const;
    // Every offset back to zero: the undistorted picture.
    void reset();
    bool isDistorted() const;

    // The effect that drives the grid; none when idle. Only the owner can
    // deactivate it, so an effect that ends after a newer one took over
    // leaves that one alone.
    bool isActive() const { return _owner != nullptr; }
    const Action* getOwner() const { return _owner; }
    void activate(const Action* owner) { _owner = owner; }
    // Resets and deactivates, when `owner` is the one driving it.
    void deactivate(const Action* owner);

private:
    Grid() = default;
    size_t index(int i, int j) const { return static_cast<size_t>(j) * (_columns + 1) + i; }

    int _columns = 0;
    int _rows = 0;
    std::vector<Vec2> _offsets;
    const Action* _owner = nullptr;
};

}  // namespace kiln
