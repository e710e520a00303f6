#pragma once
#include <functional>
#include <vector>

#include "kiln/math/Vec2.h"

struct cpSpace;

namespace kiln {

class PhysicsBody;
class PhysicsShape;

// The simulation that moves bodies: gravity, collisions, steps. Only the
// bodies added to it move. The world retains its bodies.
class PhysicsWorld {
public:
    // Called once when two shapes start touching, if either one's category
    // bits meet the other's contact-test bits.
    // It runs inside the step: it must not add or remove bodies or shapes.
    using ContactListener = std::function<void(PhysicsShape* a, PhysicsShape* b)>;

    static constexpr float kDefaultGravityY = -98.0f;
    // Long frames are cut into steps no longer than this, for stability.
    static constexpr float kMaxStep = 1.0f / 60.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;

    // A body lives in one world at a time; adding it elsewhere is refused.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeAllBodies();
    const std::vector<PhysicsBody*>& getBodies() const { return _bodies; }

    // Advances the simulation by dt seconds, then tells every body's
    // listener its new transform.
    void step(float dt);
    bool isStepping() const { return _stepping; }

    void setContactListener(ContactListener listener) { _contactListener = std::move(listener); }

    cpSpace* getChipmunkSpace() const { return _space; }

private:
    friend struct PhysicsWorldCallbacks;
    // Whether two shapes that start touching collide.
    bool begin(PhysicsShape* a, PhysicsShape* b);

    cpSpace* _space = nullptr;
    std::vector<PhysicsBody*> _bodies;
    ContactListener _contactListener;
    bool _stepping = false;
};

}  // namespace kiln
