#pragma once
#include <functional>
#include <vector>

#include "kiln/base/Ref.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"
#include "kiln/physics/PhysicsMaterial.h"

struct cpBody;

namespace kiln {

class PhysicsShape;
class PhysicsWorld;

// A rigid body: a list of shapes and the mass and moment they add up to.
// Bodies are dynamic, feel gravity and may rotate unless told otherwise.
//
// The body keeps the mass and moment it was given. A dynamic body needs
// both to be positive to move, so while they are not it moves as if it had
// mass 1 and the moment of that mass spread over its shapes.
//
// Position is in world space, rotation in degrees clockwise (as nodes have
// them). A node that carries the body registers itself as owner and listens
// for the new transform after every world step.
class PhysicsBody : public Ref {
public:
    using TransformListener = std::function<void(PhysicsBody* body)>;

    static PhysicsBody* create();
    static PhysicsBody* createBox(const Size& size,
                                  const PhysicsMaterial& material = PhysicsMaterial(),
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createCircle(float radius,
                                     const PhysicsMaterial& material = PhysicsMaterial(),
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PhysicsMaterial(),
                                      const Vec2& offset = Vec2::ZERO);
    ~PhysicsBody() override;

    // --- shapes ---
    // Retains the shape; with addMassAndMoment its mass and moment count in
    // the body's. A null shape or one already on a body is refused (logged)
    // and nullptr returned.
    PhysicsShape* addShape(PhysicsShape* shape, bool addMassAndMoment = true);
    // Takes the shape off; its share of mass and moment goes with it when
    // it was counted.
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const std::vector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.empty() ? nullptr : _shapes.front(); }
    // The first shape with that tag.
    PhysicsShape* getShape(int tag) const;

    // --- mass ---
    float getMass() const { return _mass; }
    void setMass(float mass);
    void addMass(float mass);
    float getMoment() const { return _moment; }
    void setMoment(float moment);
    void addMoment(float moment);

    // --- behaviour ---
    void setDynamic(bool dynamic);
    bool isDynamic() const { return _dynamic; }
    void setGravityEnabled(bool enabled) { _gravityEnabled = enabled; }
    bool isGravityEnabled() const { return _gravityEnabled; }
    void setRotationEnabled(bool enabled);
    bool isRotationEnabled() const { return _rotationEnabled; }
    // Velocity lost per second: the speed is multiplied by exp(-damping × dt).
    void setLinearDamping(float damping) { _linearDamping = damping; }
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping) { _angularDamping = damping; }
    float getAngularDamping() const { return _angularDamping; }
    // Caps on speed (points per second) and angular speed (degrees per
    // second), kept by the world's steps. Unlimited by default; a negative
    // limit means none.
    void setVelocityLimit(float limit) { _velocityLimit = limit; }
    float getVelocityLimit() const { return _velocityLimit; }
    void setAngularVelocityLimit(float limit) { _angularVelocityLimit = limit; }
    float getAngularVelocityLimit() const { return _angularVelocityLimit; }

    // --- motion ---
    // An impulse at the centre: velocity += impulse / mass, in world axes
    // whatever the body's rotation. Static bodies do not move.
    void applyImpulse(const Vec2& impulse);
    // An impulse at a point given relative to the body's origin, in world
    // orientation.
    void applyImpulse(const Vec2& impulse, const Vec2& offset);
    void applyForce(const Vec2& force);
    void resetForces();
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Degrees per second, clockwise.
    void setAngularVelocity(float degreesPerSecond);
    float getAngularVelocity() const;

    void setPosition(const Vec2& position);
    Vec2 getPosition() const;
    void setRotation(float degrees);
    float getRotation() const;

    // --- carrying node ---
    void setOwner(void* owner) { _owner = owner; }
    void* getOwner() const { return _owner; }
    // Called after every world step with the body's new transform.
    void setTransformListener(TransformListener listener) { _transformListener = std::move(listener); }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    PhysicsWorld* getWorld() const { return _world; }
    cpBody* getChipmunkBody() const { return _cpBody; }

private:
    friend class PhysicsShape;
    friend class PhysicsWorld;
    PhysicsBody();
    bool init();
    void adjustMassAndMoment(float mass, float moment);
    // Hands the mass and moment the simulation can use to the simulation.
    void syncMass();
    void setWorld(PhysicsWorld* world) { _world = world; }
    void afterStep();

    cpBody* _cpBody = nullptr;
    std::vector<PhysicsShape*> _shapes;
    PhysicsWorld* _world = nullptr;
    float _mass = 0;
    float _moment = 0;
    bool _dynamic = true;
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    float _linearDamping = 0;
    float _angularDamping = 0;
    float _velocityLimit = -1;
    float _angularVelocityLimit = -1;
    void* _owner = nullptr;
    TransformListener _transformListener;
    int _tag = 0;
};

}  // namespace kiln
