#pragma once
#include "kiln/math/Color.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// One live particle of a ParticleSystem. Positions are offsets from where
// the particle was born (`origin`, whose meaning depends on the system's
// position type); angles are in radians, spins in degrees.
struct Particle {
    Vec2 position;
    Vec2 origin;
    Color4F color;
    Color4F deltaColor;  // per second
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;

    // Gravity mode.
    Vec2 direction;  // velocity, points per second
    float radialAccel = 0;
    float tangentialAccel = 0;

    // Radius mode.
    float angle = 0;
    float turnRate = 0;  // radians per second
    float radius = 0;
    float deltaRadius = 0;
};

}  // namespace kiln
