#pragma once
#include "kiln/base/Ref.h"
#include "kiln/math/Vec2.h"
#include "kiln/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace kiln {

class PhysicsBody;

// One collision outline of a body, in the body's space (offset included).
// A shape belongs to at most one body.
//
// Collision filtering: two shapes of the same non-zero group always collide
// when the group is positive and never when it is negative; otherwise they
// collide when each one's category bits meet the other's collision bits.
// The contact-test bits choose which collisions the world reports.
class PhysicsShape : public Ref {
public:
    enum class Type { Circle, Box, Polygon };

    ~PhysicsShape() override;

    Type getType() const { return _type; }
    PhysicsBody* getBody() const { return _body; }
    const Vec2& getOffset() const { return _offset; }

    float getArea() const { return _area; }
    // density × area
    float getMass() const { return _material.density * _area; }
    // The moment of inertia of that mass about the body's origin.
    float getMoment() const { return momentForMass(getMass()); }
    virtual float momentForMass(float mass) const = 0;

    const PhysicsMaterial& getMaterial() const { return _material; }
    // When the shape's mass counts in its body, the body's mass and moment
    // follow the new density.
    void setMaterial(const PhysicsMaterial& material);
    void setDensity(float density);
    void setRestitution(float restitution);
    void setFriction(float friction);
    float getDensity() const { return _material.density; }
    float getRestitution() const { return _material.restitution; }
    float getFriction() const { return _material.friction; }

    void setGroup(int group) { _group = group; }
    int getGroup() const { return _group; }
    void setCategoryBitmask(int bits) { _categoryBits = bits; }
    int getCategoryBitmask() const { return _categoryBits; }
    void setCollisionBitmask(int bits) { _collisionBits = bits; }
    int getCollisionBitmask() const { return _collisionBits; }
    void setContactTestBitmask(int bits) { _contactTestBits = bits; }
    int getContactTestBitmask() const { return _contactTestBits; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    static bool canCollide(const PhysicsShape& a, const PhysicsShape& b);
    static bool wantsContactReport(const PhysicsShape& a, const PhysicsShape& b);

    // The simulation's own shape while the shape is on a body.
    cpShape* getChipmunkShape() const { return _cpShape; }

protected:
    PhysicsShape(Type type, const PhysicsMaterial& material, const Vec2& offset);
    void setArea(float area) { _area = area; }
    virtual cpShape* makeChipmunkShape(cpBody* body) const = 0;

private:
    friend class PhysicsBody;
    void attach(PhysicsBody* body, bool massCounted);
    void detach();
    void applyMaterialToChipmunk();

    Type _type;
    PhysicsMaterial _material;
    Vec2 _offset;
    float _area = 0;
    PhysicsBody* _body = nullptr;
    cpShape* _cpShape = nullptr;
    bool _massCounted = false;
    int _group = 0;
    int _categoryBits = -1;
    int _collisionBits = -1;
    int _contactTestBits = 0;
    int _tag = 0;
};

}  // namespace kiln
