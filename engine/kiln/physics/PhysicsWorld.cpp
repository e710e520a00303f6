/*
 * Owns the Chipmunk space, keeps its bodies retained and moves them in short steps. While a step
 * runs, Chipmunk reports new touches to begin, which filters them and tells the contact listener.
 * The _stepping flag refuses changes to the set of bodies during that time; once it is cleared,
 * each body passes on its new transform.
 */
#include "kiln/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "kiln/base/Log.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShape.h"

namespace kiln {

struct PhysicsWorldCallbacks {
    static cpBool begin(cpArbiter* arbiter, cpSpace* space, cpDataPointer data)
    {
        // This macro declares a and b, the two Chipmunk shapes that touch.
        CP_ARBITER_GET_SHAPES(arbiter, a, b);
        auto* shapeA = static_cast<PhysicsShape*>(cpShapeGetUserData(a));
        auto* shapeB = static_cast<PhysicsShape*>(cpShapeGetUserData(b));
        // Shapes without user data skip the filter and collide as usual.
        if (!shapeA || !shapeB)
            return cpTrue;
        return static_cast<PhysicsWorld*>(data)->begin(shapeA, shapeB) ? cpTrue : cpFalse;
    }
};

PhysicsWorld::PhysicsWorld() : _space(cpSpaceNew())
{
    cpSpaceSetGravity(_space, cpv(0, kDefaultGravityY));
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = PhysicsWorldCallbacks::begin;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // Bodies may outlive the world, so they must lose their pointer to it and their shapes must
    // leave the space before it is freed.
    removeAllBodies();
    cpSpaceFree(_space);
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    cpSpaceSetGravity(_space, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const
{
    cpVect g = cpSpaceGetGravity(_space);
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->getWorld() == this)
        return;
    if (body->getWorld()) {
        log("physics world: the body is already in another world");
        return;
    }
    if (_stepping) {
        log("physics world: bodies cannot be added during a step");
        return;
    }
    body->retain();
    _bodies.push_back(body);
    body->setWorld(this);
    cpSpaceAddBody(_space, body->getChipmunkBody());
    for (PhysicsShape* shape : body->getShapes())
        cpSpaceAddShape(_space, shape->getChipmunkShape());
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    auto it = std::find(_bodies.begin(), _bodies.end(), body);
    if (it == _bodies.end())
        return;
    if (_stepping) {
        log("physics world: bodies cannot be removed during a step");
        return;
    }
    // The space must not keep shapes that the body may free once it is released below.
    for (PhysicsShape* shape : body->getShapes())
        cpSpaceRemoveShape(_space, shape->getChipmunkShape());
    cpSpaceRemoveBody(_space, body->getChipmunkBody());
    body->setWorld(nullptr);
    _bodies.erase(it);
    body->release();
}

void PhysicsWorld::removeAllBodies()
{
    // Without the _stepping test this would loop forever, as removeBody refuses during a step.
    while (!_bodies.empty() && !_stepping)
        removeBody(_bodies.back());
}

bool PhysicsWorld::begin(PhysicsShape* a, PhysicsShape* b)
{
    // Chipmunk asks once, when two shapes start to touch, and ignores a refused pair until they
    // part.
    if (!PhysicsShape::canCollide(*a, *b))
        return false;
    if (_contactListener && PhysicsShape::wantsContactReport(*a, *b))
        _contactListener(a, b);
    return true;
}

void PhysicsWorld::step(float dt)
{
    // Refuses zero, negative and NaN times, and a call from a contact listener inside a step.
    if (!(dt > 0) || _stepping)
        return;
    _stepping = true;
    // Rounds up so that no part exceeds kMaxStep: a dt of 2.5 times kMaxStep becomes three equal
    // parts.
    int steps = static_cast<int>(std::ceil(dt / kMaxStep));
    double each = static_cast<double>(dt) / steps;
    for (int i = 0; i < steps; ++i)
        cpSpaceStep(_space, each);
    // Cleared before the transform listeners run, so that they can add and remove bodies.
    _stepping = false;
    // Copied: a listener may remove bodies.
    std::vector<PhysicsBody*> bodies = _bodies;
    // Keeps each body alive until its turn, even if an earlier listener removes it from the world.
    for (PhysicsBody* body : bodies)
        body->retain();
    for (PhysicsBody* body : bodies) {
        body->afterStep();
        body->release();
    }
}

}  // namespace kiln
