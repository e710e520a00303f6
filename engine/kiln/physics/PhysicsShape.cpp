/*
 * Holds what the outlines have in common: material, collision filter and the link to a body. The
 * body calls attach, which has the subclass build the Chipmunk shape, and detach, which frees it.
 * Mass is derived from density and area, so a material change passes the difference on to the
 * body.
 */
#include "kiln/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include "kiln/physics/PhysicsBody.h"

namespace kiln {

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material, const Vec2& offset)
    : _type(type), _material(material), _offset(offset)
{
}

PhysicsShape::~PhysicsShape() { detach(); }

void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    // Taken before the material changes, since both follow from the density. With area 4, going
    // from density 1 to 3 adds 8 to the body's mass, and mass set on the body by other means is
    // kept.
    float oldMass = getMass();
    float oldMoment = getMoment();
    _material = material;
    applyMaterialToChipmunk();
    if (_body && _massCounted)
        _body->adjustMassAndMoment(getMass() - oldMass, getMoment() - oldMoment);
}

void PhysicsShape::setDensity(float density)
{
    PhysicsMaterial m = _material;
    m.density = density;
    setMaterial(m);
}

void PhysicsShape::setRestitution(float restitution)
{
    PhysicsMaterial m = _material;
    m.restitution = restitution;
    setMaterial(m);
}

void PhysicsShape::setFriction(float friction)
{
    PhysicsMaterial m = _material;
    m.friction = friction;
    setMaterial(m);
}

void PhysicsShape::applyMaterialToChipmunk()
{
    // Off a body there is nothing to update; attach applies the material later.
    if (!_cpShape)
        return;
    cpShapeSetElasticity(_cpShape, _material.restitution);
    cpShapeSetFriction(_cpShape, _material.friction);
}

void PhysicsShape::attach(PhysicsBody* body, bool massCounted)
{
    _body = body;
    _massCounted = massCounted;
    // Mass stays out of the simulation's shape: the body keeps its own sum.
    _cpShape = makeChipmunkShape(body->getChipmunkBody());
    cpShapeSetUserData(_cpShape, this);
    applyMaterialToChipmunk();
}

// Can be called again without effect, as the destructor does after the body has detached the
// shape. The Chipmunk shape must already be out of its space.
void PhysicsShape::detach()
{
    if (_cpShape) {
        cpShapeFree(_cpShape);
        _cpShape = nullptr;
    }
    _body = nullptr;
    _massCounted = false;
}

bool PhysicsShape::canCollide(const PhysicsShape& a, const PhysicsShape& b)
{
    if (a._group != 0 && a._group == b._group)
        return a._group > 0;
    // Both sides must agree: one shape whose collision bits miss the other's category is enough to
    // let them pass through each other.
    return (a._categoryBits & b._collisionBits) != 0 && (b._categoryBits & a._collisionBits) != 0;
}

bool PhysicsShape::wantsContactReport(const PhysicsShape& a, const PhysicsShape& b)
{
    // One interested side is enough here, unlike in canCollide.
    return (a._categoryBits & b._contactTestBits) != 0 ||
           (b._categoryBits & a._contactTestBits) != 0;
}

}  // namespace kiln
