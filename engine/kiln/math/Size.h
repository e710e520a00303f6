/*
 * A width and height pair with per-component arithmetic. Subtraction may go negative, and
 * comparisons are exact, with no tolerance.
 */
#pragma once
#include "kiln/math/Vec2.h"

namespace kiln {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit, like the conversion back to Vec2, so a point and a size cannot be mixed up
    // unnoticed.
    explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    explicit operator Vec2() const { return {width, height}; }
    // True only when both are 0; a 0 x 5 size is not zero.
    bool isZero() const { return width == 0 && height == 0; }

    static const Size ZERO;
};

}  // namespace kiln
