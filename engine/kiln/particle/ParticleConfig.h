#pragma once
#include <string>

#include "kiln/math/Color.h"
#include "kiln/math/Vec2.h"
#include "kiln/platform/Value.h"
#include "kiln/render/BlendFunc.h"

namespace kiln {

// The emitter settings of a particle system, as read from a particle
// property list (docs/particle-format.md lists the keys). Every value with
// a "Var" partner spreads to value ± variance per particle.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    // Where particles live once born: free in the world, relative to the
    // emitter's parent, or grouped with the emitter itself.
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr int kMaxParticlesLimit = 10000;

    int maxParticles = 0;
    float duration = kDurationInfinity;
    Mode mode = Mode::Gravity;
    float emissionRate = 0;  // particles per second
    PositionType positionType = PositionType::Free;
    Vec2 sourcePosition;
    Vec2 sourcePositionVar;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, 90 = up

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor, startColorVar;
    Color4F endColor, endColorVar;

    BlendFunc blend = BlendFunc::NORMAL;
    bool autoRemoveOnFinish = false;
    std::string textureFileName;
    std::string textureImageData;  // base64, of a PNG or of a gzip'd PNG

    // Reads the keys it knows; a missing key keeps its zero (or default).
    // Out-of-range values are brought back into range with a log line.
    static ParticleConfig fromValueMap(const ValueMap& map, const std::string& source);
    // The blend of a pair of factor codes, for our premultiplied textures:
    // (770 or 1, 771) is normal, (770 or 1, 1) additive, any other known pair
    // as it is.
    static BlendFunc blendFromCodes(int source, int destination);
};

}  // namespace kiln
