/*
 * An axis-aligned rectangle kept as origin and size; the far edges are computed on demand, and
 * nothing normalises a negative size.
 */
#pragma once
#include <algorithm>

#include "kiln/math/Size.h"

namespace kiln {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }

    // The edges count as inside.
    bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that merely touch count as intersecting: (0, 0, 2, 2) and (2, 0, 2, 2) share the
    // edge x = 2.
    bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Empty rectangles are not skipped: ZERO joined with (5, 5, 2, 2) gives (0, 0, 7, 7), so start
    // from a real rectangle when accumulating bounds.
    Rect unionWithRect(const Rect& r) const
    {
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }
    bool operator!=(const Rect& r) const { return !equals(r); }
    // A negative width or height counts as empty too.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    static const Rect ZERO;
};

}  // namespace kiln
