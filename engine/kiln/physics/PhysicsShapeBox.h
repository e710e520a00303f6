/*
 * Declares a rectangle that adds only its size to the polygon it is built on.
 */
#pragma once
#include "kiln/math/Size.h"
#include "kiln/physics/PhysicsShapePolygon.h"

namespace kiln {

// An axis-aligned rectangle centred on the offset.
class PhysicsShapeBox : public PhysicsShapePolygon {
public:
    // Returns nullptr, after logging, unless both sides are positive.
    static PhysicsShapeBox* create(const Size& size,
                                   const PhysicsMaterial& material = PhysicsMaterial(),
                                   const Vec2& offset = Vec2::ZERO);
    // The full width and height, not the halves.
    const Size& getSize() const { return _size; }

private:
    PhysicsShapeBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset);
    Size _size;
};

}  // namespace kiln
