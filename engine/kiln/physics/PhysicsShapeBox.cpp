/*
 * Builds a rectangle as a four-point polygon, leaving hull, area and moment to the polygon code.
 */
#include "kiln/physics/PhysicsShapeBox.h"

#include <new>

#include "kiln/base/Log.h"

namespace kiln {

PhysicsShapeBox::PhysicsShapeBox(const Size& size, const PhysicsMaterial& material,
                                 const Vec2& offset)
    : PhysicsShapePolygon(Type::Box, material, offset), _size(size)
{
}

PhysicsShapeBox* PhysicsShapeBox::create(const Size& size, const PhysicsMaterial& material,
                                         const Vec2& offset)
{
    // The negated test also refuses NaN sizes.
    if (!(size.width > 0 && size.height > 0)) {
        log("physics box of size %g x %g has no area", size.width, size.height);
        return nullptr;
    }
    float w = size.width / 2, h = size.height / 2;
    // The offset goes into the corners here, as initWithPoints expects: size 4 x 2 at offset (1,
    // 0) gives (-1, -1), (3, -1), (3, 1) and (-1, 1).
    std::vector<Vec2> corners = {offset + Vec2(-w, -h), offset + Vec2(w, -h),
                                 offset + Vec2(w, h), offset + Vec2(-w, h)};
    auto* shape = new (std::nothrow) PhysicsShapeBox(size, material, offset);
    if (shape && shape->initWithPoints(corners)) {
        shape->autorelease();
        return shape;
    }
    delete shape;
    return nullptr;
}

}  // namespace kiln
