#pragma once

namespace kiln {

// What a shape is made of. Mass is density × area; the default material is
// weightless, bounceless and frictionless.
struct PhysicsMaterial {
    float density = 0;
    float restitution = 0;
    float friction = 0;

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_)
    {
    }
    bool operator==(const PhysicsMaterial& o) const
    {
        return density == o.density && restitution == o.restitution && friction == o.friction;
    }
    bool operator!=(const PhysicsMaterial& o) const { return !(*this == o); }
};

}  // namespace kiln
