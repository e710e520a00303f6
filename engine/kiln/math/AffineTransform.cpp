/*
 * Composes, inverts and applies 2D affine transforms. translated, rotated and scaled all go
 * through concat, so the new step acts on a point before the existing transform does.
 */
#include "kiln/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace kiln {

const AffineTransform AffineTransform::IDENTITY;

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme: a quarter
    // turn takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::concat(const AffineTransform& f) const
{
    return {a * f.a + c * f.b,           b * f.a + d * f.b,           a * f.c + c * f.d,
            b * f.c + d * f.d,           a * f.tx + c * f.ty + tx,    b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; callers get IDENTITY, with no sign of
    // failure.
    if (det == 0)
        return IDENTITY;
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::translated(float x, float y) const
{
    // The offset is in local units: under a scale of 2, moving by 3 adds 6 to tx.
    return concat(AffineTransform(1, 0, 0, 1, x, y));
}

AffineTransform AffineTransform::rotated(float radians) const
{
    float s = std::sin(radians), co = std::cos(radians);
    return concat(AffineTransform(co, s, -s, co, 0, 0));
}

AffineTransform AffineTransform::scaled(float sx, float sy) const
{
    return concat(AffineTransform(sx, 0, 0, sy, 0, 0));
}

}  // namespace kiln
