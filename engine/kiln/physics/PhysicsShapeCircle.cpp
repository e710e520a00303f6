/*
 * Implements the disc, with area, moment and collision shape all taken from Chipmunk's circle
 * functions.
 */
#include "kiln/physics/PhysicsShapeCircle.h"

#include <chipmunk/chipmunk.h>

#include <new>

#include "kiln/base/Log.h"

namespace kiln {

PhysicsShapeCircle::PhysicsShapeCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset)
    : PhysicsShape(Type::Circle, material, offset), _radius(radius)
{
    // The 0.0 is the inner radius, so the disc is solid: radius 2 gives an area of about 12.57.
    setArea(static_cast<float>(cpAreaForCircle(0.0, radius)));
}

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material,
                                               const Vec2& offset)
{
    if (!(radius > 0)) {
        log("physics circle of radius %g has no area", radius);
        return nullptr;
    }
    auto* shape = new (std::nothrow) PhysicsShapeCircle(radius, material, offset);
    if (shape)
        shape->autorelease();
    return shape;
}

float PhysicsShapeCircle::momentForMass(float mass) const
{
    if (mass <= 0)
        return 0;
    // Taken about the body's origin, so the offset adds to it: mass 2, radius 1 and offset (3, 0)
    // give 2 × (0.5 + 9) = 19.
    return static_cast<float>(
        cpMomentForCircle(mass, 0.0, _radius, cpv(getOffset().x, getOffset().y)));
}

cpShape* PhysicsShapeCircle::makeChipmunkShape(cpBody* body) const
{
    return cpCircleShapeNew(body, _radius, cpv(getOffset().x, getOffset().y));
}

}  // namespace kiln
