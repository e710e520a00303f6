/*
 * Small float vectors passed by value. Vec2 carries the geometry used by Size, Rect and
 * AffineTransform, while Vec3 has basic arithmetic only. Equality is exact, so computed values are
 * better compared with fuzzyEquals.
 */
#pragma once
#include <cmath>

namespace kiln {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is 1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const
    {
        // A zero vector has no direction and comes back as zero instead of dividing by 0.
        float l = length();
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    // Rotated counter-clockwise by `radians` about the origin.
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const
    {
        // Turns the offset from pivot and adds pivot back: (2, 1) about (1, 1) by a quarter turn
        // has offset (1, 0), which becomes (0, 1), giving about (1, 2).
        float c = std::cos(radians), s = std::sin(radians);
        Vec2 d = *this - pivot;
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    bool fuzzyEquals(const Vec2& o, float eps) const
    {
        // The tolerance holds per axis, not as a distance, and a difference equal to eps passes.
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the ends.
    static Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// Lets the number stand on the left as well.
inline Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace kiln
