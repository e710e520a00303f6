/*
 * Keeps a rigid body's own mass, moment and switches in step with the Chipmunk body that moves it.
 * The kept mass and moment may be zero, so methods that change them end in syncMass, which picks
 * values the simulation can use. During a world step Chipmunk calls updateVelocity, which finds
 * the PhysicsBody through the user data set in init; after the step the world calls afterStep.
 * Shapes are retained here, and those of a body in a world are in that world's space too. Angles
 * are clockwise degrees outside and counter-clockwise radians inside, hence the sign changes.
 */
#include "kiln/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/physics/PhysicsShape.h"
#include "kiln/physics/PhysicsShapeBox.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/physics/PhysicsShapePolygon.h"
#include "kiln/physics/PhysicsWorld.h"

namespace kiln {
namespace {

constexpr double kDegreesPerRadian = 57.295779513082320876798;  // 180 / pi

// Gravity and damping per body, then the speed limits.
void updateVelocity(cpBody* cp, cpVect gravity, cpFloat damping, cpFloat dt)
{
    auto* body = static_cast<PhysicsBody*>(cpBodyGetUserData(cp));
    cpBodyUpdateVelocity(cp, body->isGravityEnabled() ? gravity : cpvzero, damping, dt);
    cpVect v = cpBodyGetVelocity(cp);
    cpFloat w = cpBodyGetAngularVelocity(cp);
    // The exponential makes the loss independent of how a step is split: damping 1 over 0.5 s
    // leaves 0.607 of the speed, and two steps of 0.25 s leave the same. Zero or negative damping
    // changes nothing.
    if (body->getLinearDamping() > 0)
        v = cpvmult(v, std::exp(-body->getLinearDamping() * dt));
    if (body->getAngularDamping() > 0)
        w *= std::exp(-body->getAngularDamping() * dt);
    float limit = body->getVelocityLimit();
    // The caps come after gravity, forces and damping, so they act on the final result of this
    // update. A limit of 0 holds the body still, while a negative one is skipped.
    if (limit >= 0)
        v = cpvclamp(v, limit);
    float angularLimit = body->getAngularVelocityLimit();
    if (angularLimit >= 0) {
        // The limit is in degrees and w in radians: 180 gives a range of -3.14 to 3.14, whichever
        // way the body turns.
        cpFloat maxW = angularLimit / kDegreesPerRadian;
        w = std::max(-maxW, std::min(w, maxW));
    }
    cpBodySetVelocity(cp, v);
    cpBodySetAngularVelocity(cp, w);
}

// A null shape, as from a box of zero width, leaves the body as it is, so the caller then gets a
// body without shapes, not null.
PhysicsBody* withShape(PhysicsBody* body, PhysicsShape* shape)
{
    if (body && shape)
        body->addShape(shape);
    return body;
}

}  // namespace

PhysicsBody::PhysicsBody() = default;

PhysicsBody::~PhysicsBody()
{
    // Others may still hold a shape, so it is detached first and keeps no pointer to this body.
    // This also frees its Chipmunk shape before the Chipmunk body it refers to.
    for (PhysicsShape* shape : _shapes) {
        shape->detach();
        shape->release();
    }
    _shapes.clear();
    if (_cpBody)
        cpBodyFree(_cpBody);
}

bool PhysicsBody::init()
{
    _cpBody = cpBodyNew(0.0, 0.0);
    if (!_cpBody)
        return false;
    cpBodySetUserData(_cpBody, this);
    cpBodySetVelocityUpdateFunc(_cpBody, updateVelocity);
    // Replaces the zero mass and moment given above: with no shapes yet the simulation gets mass 1
    // and moment 0.5, while getMass still returns 0.
    syncMass();
    return true;
}

PhysicsBody* PhysicsBody::create()
{
    auto* body = new (std::nothrow) PhysicsBody();
    if (body && body->init()) {
        body->autorelease();
        return body;
    }
    delete body;
    return nullptr;
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material,
                                    const Vec2& offset)
{
    return withShape(create(), PhysicsShapeBox::create(size, material, offset));
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material,
                                       const Vec2& offset)
{
    return withShape(create(), PhysicsShapeCircle::create(radius, material, offset));
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count,
                                        const PhysicsMaterial& material, const Vec2& offset)
{
    return withShape(create(), PhysicsShapePolygon::create(points, count, material, offset));
}

// --- shapes ---

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape, bool addMassAndMoment)
{
    if (!shape) {
        log("physics body: no shape to add");
        return nullptr;
    }
    if (shape->getBody()) {
        log("physics body: the shape is already on a body");
        return nullptr;
    }
    // Chipmunk's space is locked while it steps, and contact listeners run inside the step, so a
    // call from one ends here.
    if (_world && _world->isStepping()) {
        log("physics body: shapes cannot change during a world step");
        return nullptr;
    }
    shape->retain();
    // The shape joins the list before the mass is adjusted, so that syncMass can count its area
    // when it has to spread the mass.
    _shapes.push_back(shape);
    shape->attach(this, addMassAndMoment);
    if (addMassAndMoment)
        adjustMassAndMoment(shape->getMass(), shape->getMoment());
    if (_world)
        cpSpaceAddShape(_world->getChipmunkSpace(), shape->getChipmunkShape());
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    // Only the pointer is compared until it is found, so null or a shape of another body is
    // ignored.
    auto it = std::find(_shapes.begin(), _shapes.end(), shape);
    if (it == _shapes.end())
        return;
    if (_world && _world->isStepping()) {
        log("physics body: shapes cannot change during a world step");
        return;
    }
    // The shape must leave the space before detach frees it, or the space would keep a dangling
    // pointer.
    if (_world)
        cpSpaceRemoveShape(_world->getChipmunkSpace(), shape->getChipmunkShape());
    if (shape->_massCounted)
        adjustMassAndMoment(-shape->getMass(), -shape->getMoment());
    _shapes.erase(it);
    shape->detach();
    // Comes last, as this may drop the final reference and destroy the shape.
    shape->release();
}

void PhysicsBody::removeAllShapes()
{
    while (!_shapes.empty()) {
        size_t before = _shapes.size();
        removeShape(_shapes.back());
        if (_shapes.size() == before)
            return;  // refused during a step
    }
}

PhysicsShape* PhysicsBody::getShape(int tag) const
{
    for (PhysicsShape* shape : _shapes)
        if (shape->getTag() == tag)
            return shape;
    return nullptr;
}

// --- mass ---

void PhysicsBody::adjustMassAndMoment(float mass, float moment)
{
    // Both sums stop at zero: a mass of 2 changed by -3 becomes 0, and the simulation then falls
    // back to mass 1.
    _mass = std::max(0.0f, _mass + mass);
    _moment = std::max(0.0f, _moment + moment);
    syncMass();
}

void PhysicsBody::setMass(float mass)
{
    // Written so that NaN, like a negative value, is stored as 0.
    _mass = mass > 0 ? mass : 0;
    syncMass();
}

void PhysicsBody::addMass(float mass) { adjustMassAndMoment(mass, 0); }

void PhysicsBody::setMoment(float moment)
{
    _moment = moment > 0 ? moment : 0;
    syncMass();
}

void PhysicsBody::addMoment(float moment) { adjustMassAndMoment(0, moment); }

// Works out usable values without touching _mass and _moment, so the getters still return what was
// given. A static body is skipped, and its stored values take effect when setDynamic makes it
// dynamic.
void PhysicsBody::syncMass()
{
    if (!_dynamic)
        return;  // static bodies have no mass in the simulation
    double mass = _mass > 0 && std::isfinite(_mass) ? _mass : 1.0;
    double moment = _moment;
    if (!_rotationEnabled) {
        // With an infinite moment, torques and off-centre hits cannot change the spin. The stored
        // _moment stays for when rotation is enabled again.
        moment = INFINITY;
    } else if (!(moment > 0) || !std::isfinite(moment)) {
        // Spread the mass over the shapes by area; a body without area
        // turns like a unit disc.
        double area = 0;
        for (const PhysicsShape* shape : _shapes)
            area += shape->getArea();
        moment = 0;
        if (area > 0)
            for (const PhysicsShape* shape : _shapes)
                moment += shape->momentForMass(static_cast<float>(mass * shape->getArea() / area));
        if (!(moment > 0))
            moment = cpMomentForCircle(mass, 0.0, 1.0, cpvzero);
    }
    cpBodySetMass(_cpBody, mass);
    cpBodySetMoment(_cpBody, moment);
}

// --- behaviour ---

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic == _dynamic)
        return;
    if (_world && _world->isStepping()) {
        log("physics body: cannot change kind during a world step");
        return;
    }
    // Set before syncMass runs, as that returns early for a static body.
    _dynamic = dynamic;
    if (!dynamic) {
        // A static body that kept its speed would push what touches it.
        cpBodySetVelocity(_cpBody, cpvzero);
        cpBodySetAngularVelocity(_cpBody, 0.0);
    }
    // The type changes before the mass is handed over: Chipmunk takes no mass for a static body,
    // and on a change to dynamic it resets the mass from its shapes, which carry none here.
    cpBodySetType(_cpBody, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    syncMass();
}

void PhysicsBody::setRotationEnabled(bool enabled)
{
    _rotationEnabled = enabled;
    syncMass();
}

// --- motion ---

void PhysicsBody::applyImpulse(const Vec2& impulse)
{
    // The simulation's local-point form takes the impulse in the body's own
    // (turned) axes; ours is in world axes, as the velocity is.
    if (_dynamic)
        cpBodyApplyImpulseAtWorldPoint(_cpBody, cpv(impulse.x, impulse.y), cpBodyGetPosition(_cpBody));
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (!_dynamic)
        return;
    // The offset is added without turning it by the body's angle. An impulse of (1, 0) at offset
    // (0, 1) also gives an angular impulse of -1, which is clockwise.
    cpVect at = cpvadd(cpBodyGetPosition(_cpBody), cpv(offset.x, offset.y));
    cpBodyApplyImpulseAtWorldPoint(_cpBody, cpv(impulse.x, impulse.y), at);
}

void PhysicsBody::applyForce(const Vec2& force)
{
    // Applied at the body's position, so it adds no torque.
    if (_dynamic)
        cpBodyApplyForceAtWorldPoint(_cpBody, cpv(force.x, force.y), cpBodyGetPosition(_cpBody));
}

void PhysicsBody::resetForces()
{
    cpBodySetForce(_cpBody, cpvzero);
    cpBodySetTorque(_cpBody, 0.0);
}

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (_dynamic)
        cpBodySetVelocity(_cpBody, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const
{
    cpVect v = cpBodyGetVelocity(_cpBody);
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond)
{
    // Clockwise degrees become counter-clockwise radians: 90 is stored as about -1.57, and
    // getAngularVelocity turns it back.
    if (_dynamic)
        cpBodySetAngularVelocity(_cpBody, -degreesPerSecond / kDegreesPerRadian);
}

float PhysicsBody::getAngularVelocity() const
{
    return static_cast<float>(-cpBodyGetAngularVelocity(_cpBody) * kDegreesPerRadian);
}

void PhysicsBody::setPosition(const Vec2& position)
{
    cpBodySetPosition(_cpBody, cpv(position.x, position.y));
    // A step refreshes the collision bounds of dynamic bodies but not of static ones, so a moved
    // static body is reindexed here; otherwise it would still be hit at its old place.
    if (_world && !_dynamic && !_world->isStepping())
        cpSpaceReindexShapesForBody(_world->getChipmunkSpace(), _cpBody);
}

Vec2 PhysicsBody::getPosition() const
{
    cpVect p = cpBodyGetPosition(_cpBody);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void PhysicsBody::setRotation(float degrees)
{
    cpBodySetAngle(_cpBody, -degrees / kDegreesPerRadian);
    if (_world && !_dynamic && !_world->isStepping())
        cpSpaceReindexShapesForBody(_world->getChipmunkSpace(), _cpBody);
}

float PhysicsBody::getRotation() const
{
    return static_cast<float>(-cpBodyGetAngle(_cpBody) * kDegreesPerRadian);
}

void PhysicsBody::afterStep()
{
    if (_transformListener)
        _transformListener(this);
}

}  // namespace kiln
