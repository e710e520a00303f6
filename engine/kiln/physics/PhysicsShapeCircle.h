/*
 * Declares a solid disc that supplies its own moment and Chipmunk shape to the common shape code.
 */
#pragma once
#include "kiln/physics/PhysicsShape.h"

namespace kiln {

// A disc of a radius centred on the offset.
class PhysicsShapeCircle : public PhysicsShape {
public:
    // Returns nullptr, after logging, when the radius is not positive.
    static PhysicsShapeCircle* create(float radius,
                                      const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    float getRadius() const { return _radius; }
    float momentForMass(float mass) const override;

protected:
    // Called on attach, with the offset passed along as the circle's centre.
    cpShape* makeChipmunkShape(cpBody* body) const override;

private:
    PhysicsShapeCircle(float radius, const PhysicsMaterial& material, const Vec2& offset);
    float _radius;
};

}  // namespace kiln
