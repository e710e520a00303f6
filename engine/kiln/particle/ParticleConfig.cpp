/*
 * Turns a property map into the plain settings struct that a particle system copies and runs on.
 * The map is read in one pass, floats through number() and colours through color(). The default
 * emission rate is derived from maxParticles and life, so both have to be read before it. There is
 * no failure result: a count out of range or an unknown emitter type is replaced and logged, and
 * the caller gets usable settings either way.
 */
#include "kiln/particle/ParticleConfig.h"

#include "kiln/base/Log.h"

namespace kiln {
namespace {

// A null value gives the fallback, so a setting's default applies without a separate test for its
// key.
float number(const ValueMap& map, const char* key, float fallback = 0)
{
    const Value& v = map.at(key);
    return v.isNull() ? fallback : v.asFloat();
}

// One prefix stands for four keys: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. A null channel is 0, so a colour without an alpha value is
// fully transparent.
Color4F color(const ValueMap& map, const char* prefix)
{
    const std::string p(prefix);
    return Color4F(number(map, (p + "Red").c_str()), number(map, (p + "Green").c_str()),
                   number(map, (p + "Blue").c_str()), number(map, (p + "Alpha").c_str()));
}

}  // namespace

BlendFunc ParticleConfig::blendFromCodes(int source, int destination)
{
    // The header's decimal codes in hex: 0x302 is 770 and 0x303 is 771.
    constexpr int kOne = 1, kSrcAlpha = 0x302, kOneMinusSrcAlpha = 0x303;
    // Files are written for pictures with straight alpha; ours are
    // premultiplied, so "source alpha" on the source side is already in the
    // colour.
    if ((source == kSrcAlpha || source == kOne) && destination == kOneMinusSrcAlpha)
        return BlendFunc::NORMAL;
    if ((source == kSrcAlpha || source == kOne) && destination == kOne)
        return BlendFunc::ADDITIVE;
    return BlendFunc::fromCodes(source, destination);
}

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map, const std::string& source)
{
    ParticleConfig c;
    c.maxParticles = map.at("maxParticles").asInt();
    // Settled before the count is used, since the default emission rate is worked out from it and
    // the pool is reserved by it. 25000 becomes 10000, and −5 becomes 0, which leaves the system
    // idle.
    if (c.maxParticles < 0 || c.maxParticles > kMaxParticlesLimit) {
        log("particle file %s: maxParticles %d out of range", source.c_str(), c.maxParticles);
        c.maxParticles = c.maxParticles < 0 ? 0 : kMaxParticlesLimit;
    }
    c.duration = number(map, "duration", kDurationInfinity);
    // Any negative duration becomes exactly −1, because update() tests for the endless case by
    // equality. A duration of 0 is kept and ends the emission in the first update.
    if (c.duration < 0)
        c.duration = kDurationInfinity;
    const int mode = map.at("emitterType").asInt();
    if (mode != 0 && mode != 1)
        log("particle file %s: unknown emitterType %d, using gravity", source.c_str(), mode);
    c.mode = mode == 1 ? Mode::Radius : Mode::Gravity;
    const int positionType = map.at("positionType").asInt();
    c.positionType = positionType == 1 ? PositionType::Relative
                     : positionType == 2 ? PositionType::Grouped
                                         : PositionType::Free;

    c.sourcePosition = Vec2(number(map, "sourcePositionx"), number(map, "sourcePositiony"));
    c.sourcePositionVar = Vec2(number(map, "sourcePositionVariancex"), number(map, "sourcePositionVariancey"));
    c.life = number(map, "particleLifespan");
    c.lifeVar = number(map, "particleLifespanVariance");
    c.angle = number(map, "angle");
    c.angleVar = number(map, "angleVariance");

    c.gravity = Vec2(number(map, "gravityx"), number(map, "gravityy"));
    c.speed = number(map, "speed");
    c.speedVar = number(map, "speedVariance");
    c.radialAccel = number(map, "radialAcceleration");
    c.radialAccelVar = number(map, "radialAccelVariance");
    c.tangentialAccel = number(map, "tangentialAcceleration");
    c.tangentialAccelVar = number(map, "tangentialAccelVariance");

    // maxRadius is the radius at birth and minRadius the one at death, whichever is larger, so a
    // circle may also grow.
    c.startRadius = number(map, "maxRadius");
    c.startRadiusVar = number(map, "maxRadiusVariance");
    c.endRadius = number(map, "minRadius");
    c.endRadiusVar = number(map, "minRadiusVariance");
    c.rotatePerSecond = number(map, "rotatePerSecond");
    c.rotatePerSecondVar = number(map, "rotatePerSecondVariance");

    c.startSize = number(map, "startParticleSize");
    c.startSizeVar = number(map, "startParticleSizeVariance");
    c.endSize = number(map, "finishParticleSize");
    c.endSizeVar = number(map, "finishParticleSizeVariance");
    c.startSpin = number(map, "rotationStart");
    c.startSpinVar = number(map, "rotationStartVariance");
    c.endSpin = number(map, "rotationEnd");
    c.endSpinVar = number(map, "rotationEndVariance");
    c.startColor = color(map, "startColor");
    c.startColorVar = color(map, "startColorVariance");
    c.endColor = color(map, "finishColor");
    c.endColorVar = color(map, "finishColorVariance");

    // The rate that keeps the pool full, unless the file sets its own.
    if (map.contains("emissionRate"))
        c.emissionRate = number(map, "emissionRate");
    else
        c.emissionRate = c.life > 0 ? static_cast<float>(c.maxParticles) / c.life : 0;
    // Only a rate set by the file can be negative here. The derived one is count over life: 100
    // particles living 2 seconds give 50 a second.
    if (c.emissionRate < 0)
        c.emissionRate = 0;

    // With both codes null the default blend stays. A single null code takes its half of the
    // normal pair, so a file with only a destination of 1 gets (1, 1), which is additive.
    const Value& src = map.at("blendFuncSource");
    const Value& dst = map.at("blendFuncDestination");
    if (!src.isNull() || !dst.isNull())
        c.blend = blendFromCodes(src.isNull() ? 1 : src.asInt(), dst.isNull() ? 0x303 : dst.asInt());
    c.autoRemoveOnFinish = map.at("autoRemoveOnFinish").asBool();
    c.textureFileName = map.at("textureFileName").asString();
    c.textureImageData = map.at("textureImageData").asString();
    return c;
}

}  // namespace kiln
