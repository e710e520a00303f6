#include "kiln/grid/Grid.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Grid* Grid::create(int columns, int rows)
{
    if (columns < 1 || rows < 1) {
        log("a grid of %d x %d cells cannot be made", columns, rows);
        return nullptr;
    }
    auto* grid = new (std::nothrow) Grid();
    if (!grid)
        return nullptr;
    grid->_columns = columns;
    grid->_rows = rows;
    grid->_offsets.assign(static_cast<size_t>(columns + 1) * (rows + 1), Vec2::ZERO);
    grid->autorelease();
    return grid;
}

Vec2 Grid::latticePoint(const Rect& area, int i, int j) const
{
    // Whole points from the area's corner (the last one exactly on the far
    // edge), so that an undistorted grid over a whole-pixel area samples
    // every texel at its centre and copies the picture exactly.
    const double x = std::round(static_cast<double>(area.size.width) * i / _columns);
    const double y = std::round(static_cast<double>(area.size.height) * j / _rows);
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

Vec2 Grid::vertexIn(const Rect& area, int i, int j) const
{
    const Vec2 p = latticePoint(area, i, j);
    const Vec2& o = getOffset(i, j);
    return Vec2(static_cast<float>(static_cast<double>(area.origin.x) + p.x + o.x),
                static_cast<float>(static_cast<double>(area.origin.y) + p.y + o.y));
}

void Grid::reset()
{
    for (Vec2& o : _offsets)
        o = Vec2::ZERO;
}

bool Grid::isDistorted() const
{
    for (const Vec2& o : _offsets)
        if (o.x != 0 || o.y != 0)
            return true;
    return false;
}

void Grid::deactivate(const Action* owner)
{
    if (owner != _owner)
        return;
    reset();
    _owner = nullptr;
}

}  // namespace kiln
