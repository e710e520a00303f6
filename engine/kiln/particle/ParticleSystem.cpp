/*
 * Runs a particle system from its settings: the init methods lead to initWithConfig(), which
 * empties the pool, restarts the clock and schedules update(). Each update() ages the pool, moves
 * the survivors with advance(), then calls emit() as often as the saved-up time allows. The live
 * particles stay packed at the front of _particles in birth order. A position is kept as birth
 * origin plus offset, and particlePositionInNode() has to undo the space that birthOrigin() chose,
 * so the two switches must change together.
 */
#include "kiln/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/image/Image.h"
#include "kiln/particle/EmbeddedImage.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/texture/TextureCache.h"

namespace kiln {
namespace {

constexpr double kPi = 3.14159265358979323846;

float radians(float degrees) { return static_cast<float>(degrees * kPi / 180.0); }

// A draw in [-1, 1) from the seedable stream.
float spread() { return random::randomFloat01() * 2.0f - 1.0f; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Keeps the slash, so a file name can be appended directly: "particle/fire.plist" gives
// "particle/", and "fire.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    return ParticleSystemQuad::create(plistFile);
}

bool ParticleSystem::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The default settings hold no particles, so the system starts inactive. Raising the count
    // later does not start it; resetSystem() is needed too.
    return initWithConfig(ParticleConfig());
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    _file = plistFile;
    FileUtils* files = FileUtils::getInstance();
    // A missing or empty file is not a failure: both cases fall back to the default settings and
    // return their result, so the caller still gets a node.
    const std::string full = files->fullPathForFilename(plistFile);
    if (full.empty()) {
        log("missing particle file %s", plistFile.c_str());
        return initWithConfig(ParticleConfig());
    }
    ValueMap dictionary = files->getValueMapFromFile(full);
    if (dictionary.empty()) {
        log("particle file %s has no settings", plistFile.c_str());
        return initWithConfig(ParticleConfig());
    }
    // Textures are named relative to the file's own folder first, as given
    // ("particle/" + "sparkle.png").
    return initWithDictionary(dictionary, folderOf(plistFile), plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                        const std::string& source)
{
    const ParticleConfig config = ParticleConfig::fromValueMap(dictionary, source);
    if (!initWithConfig(config))
        return false;
    // Set even when no picture was found: the system then runs and ages its particles but has
    // nothing to draw, and the result is still true.
    setTexture(loadTexture(config, folder, source));
    return true;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _config = config;
    _particles.clear();
    // Room for the whole pool up front, so births do not reallocate unless setTotalParticles()
    // raises the count. Without the max, a negative count would turn into a huge size_t.
    _particles.reserve(static_cast<size_t>(std::max(0, _config.maxParticles)));
    setPosition(_config.sourcePosition);
    _active = _config.maxParticles > 0;
    _elapsed = 0;
    _emitCounter = 0;
    // The settings may be applied again to a running system, which is then already scheduled.
    if (!isUpdateScheduled())
        scheduleUpdate();
    return true;
}

Texture2D* ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& folder,
                                       const std::string& source)
{
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* files = FileUtils::getInstance();
    const std::string& name = config.textureFileName;
    if (!name.empty()) {
        // For "sparkle.png" in "particle/" this tries "particle/sparkle.png", then "sparkle.png".
        // A file that exists but gives no texture also moves on to the next candidate, and at last
        // to the embedded picture.
        for (const std::string& candidate : {folder + name, name}) {
            if (candidate.empty() || files->fullPathForFilename(candidate).empty())
                continue;
            if (Texture2D* texture = cache->addImage(candidate))
                return texture;
        }
    }
    if (!config.textureImageData.empty()) {
        // Kept in the cache under the file's name, so systems of one file
        // share the decoded picture.
        const std::string key = (name.empty() ? source : folder + name) + "#embedded";
        // Looked up before decoding, which spares later systems the base64 and inflate work. The
        // suffix keeps the embedded picture apart from a real file of that name.
        if (Texture2D* cached = cache->getTextureForKey(key))
            return cached;
        if (Image* image = EmbeddedImage::decode(config.textureImageData, source)) {
            Texture2D* texture = cache->addImage(image, key);
            // decode() hands over an image owned here, so this reference has to be dropped whether
            // or not a texture came of it.
            image->release();
            return texture;
        }
    }
    log("particle file %s: no picture for its particles%s%s", source.c_str(), name.empty() ? "" : " ",
        name.c_str());
    return nullptr;
}

// Shrinking cuts the tail of the pool, which holds the youngest particles. The emission rate is
// left alone: at 50 a second and a life of 2 seconds, raising the count from 100 to 200 still
// keeps about 100 alive.
void ParticleSystem::setTotalParticles(int count)
{
    count = std::max(0, std::min(count, ParticleConfig::kMaxParticlesLimit));
    _config.maxParticles = count;
    if (_particles.size() > static_cast<size_t>(count))
        _particles.resize(static_cast<size_t>(count));
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Taken off with clean-up and added again: keep running.
    if (!isUpdateScheduled())
        scheduleUpdate();
}

void ParticleSystem::stopSystem()
{
    _active = false;
    _emitCounter = 0;
}

// Unlike stopSystem(), this drops the live particles at once. It does not schedule update(); a
// system that removed itself gets that back in onEnter().
void ParticleSystem::resetSystem()
{
    _active = _config.maxParticles > 0;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// Read once per birth. Free stores a world point, so particles stay behind when the emitter moves;
// Relative stores the emitter's place in its parent, so they follow the parent only; Grouped
// stores zero, so they follow the emitter.
Vec2 ParticleSystem::birthOrigin() const
{
    switch (_config.positionType) {
    case ParticleConfig::PositionType::Free: return convertToWorldSpace(Vec2::ZERO);
    case ParticleConfig::PositionType::Relative: return getPosition();
    case ParticleConfig::PositionType::Grouped: break;
    }
    return Vec2::ZERO;
}

// Worked out afresh on each call, because the node may have moved since the birth. A Relative
// particle with origin (100, 50) and offset (10, 0) is at (110, 50) in the parent; once a plain,
// unscaled emitter has moved to (120, 50), it shows at (−10, 0).
Vec2 ParticleSystem::particlePositionInNode(const Particle& p) const
{
    const Vec2 at = p.origin + p.position;
    switch (_config.positionType) {
    case ParticleConfig::PositionType::Free: return convertToNodeSpace(at);
    case ParticleConfig::PositionType::Relative:
        return getParentToNodeAffineTransform().apply(at);
    case ParticleConfig::PositionType::Grouped: break;
    }
    return at;
}

void ParticleSystem::emit()
{
    const ParticleConfig& c = _config;
    // The draws come in a fixed order, so a seeded run repeats exactly.
    Particle p;
    const float life = c.life + c.lifeVar * spread();
    p.timeToLive = std::max(0.0f, life);
    p.position = Vec2(c.sourcePositionVar.x * spread(), c.sourcePositionVar.y * spread());
    p.origin = birthOrigin();

    // Named locals fix the order of the four draws: declarators run left to right, while the order
    // of constructor arguments is left open.
    auto colorAround = [](const Color4F& base, const Color4F& var) {
        const float r = spread(), g = spread(), b = spread(), a = spread();
        return Color4F(clamp01(base.r + var.r * r), clamp01(base.g + var.g * g), clamp01(base.b + var.b * b),
                       clamp01(base.a + var.a * a));
    };
    const Color4F start = colorAround(c.startColor, c.startColorVar);
    const Color4F end = colorAround(c.endColor, c.endColorVar);

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    float endSize = startSize;
    // An end size of −1 means the size never changes; no random number is drawn for it then.
    if (c.endSize != ParticleConfig::kStartSizeEqualToEndSize)
        endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
    const float startSpin = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    const float angle = radians(c.angle + c.angleVar * spread());

    p.color = start;
    p.size = startSize;
    p.rotation = startSpin;
    // Rates per second that carry each value from start to end over the drawn life: size 10 to 30
    // over 2 seconds grows by 10 a second. The test avoids dividing by a zero life.
    if (p.timeToLive > 0) {
        const float t = p.timeToLive;
        p.deltaColor = Color4F((end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t,
                               (end.a - start.a) / t);
        p.deltaSize = (endSize - startSize) / t;
        p.deltaRotation = (endSpin - startSpin) / t;
    }

    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVar * spread();
        p.direction = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
    } else {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        const float endRadius = c.endRadius + c.endRadiusVar * spread();
        // From radius 100 to 0 over 4 seconds this is −25 a second.
        p.deltaRadius = p.timeToLive > 0 ? (endRadius - p.radius) / p.timeToLive : 0;
        p.angle = angle;
        p.turnRate = radians(c.rotatePerSecond + c.rotatePerSecondVar * spread());
        // Born on its circle, around the emitter.
        p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    // A particle with no life is dropped only here, after its draws; leaving earlier would shift
    // the random stream for the births that follow.
    if (p.timeToLive > 0)
        _particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const
{
    if (_config.mode == ParticleConfig::Mode::Gravity) {
        // Radial: away from the emitter; tangential: a quarter turn from it.
        Vec2 radial;
        // The offset is measured from the birth origin. At (3, 4) the length is 5, radial is (0.6,
        // 0.8) and tangential (−0.8, 0.6). Exactly on the origin there is no direction, so only
        // gravity acts and nothing is divided by zero.
        const float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        if (length > 0)
            radial = p.position / length;
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acceleration = _config.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position, so the step already uses the new velocity; swapping
        // the lines would alter every path.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.turnRate * dt;
        // Stops at the centre, since a negative radius would bring the particle out on the
        // opposite side.
        p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
        p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
    }
    p.color.r = clamp01(p.color.r + p.deltaColor.r * dt);
    p.color.g = clamp01(p.color.g + p.deltaColor.g * dt);
    p.color.b = clamp01(p.color.b + p.deltaColor.b * dt);
    p.color.a = clamp01(p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    // Age the living first: a particle born this frame starts where it was
    // born.
    size_t alive = 0;
    // Packs the survivors in place: when B of A, B, C dies, C is copied to slot 1 and the resize
    // leaves two. The dead are skipped before advance(), so they are not moved a last time.
    for (size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0)
            continue;
        advance(p, dt);
        if (alive != i)
            _particles[alive] = p;
        ++alive;
    }
    _particles.resize(alive);

    if (_active) {
        _elapsed += dt;
        if (_config.emissionRate > 0) {
            // At 50 births a second the interval is 0.02; a frame of 0.05 seconds gives two births
            // and leaves 0.01 for the next frame.
            const double interval = 1.0 / _config.emissionRate;
            _emitCounter += dt;
            // At most a pool's worth of births a frame: births whose drawn
            // life is 0 leave the pool as it was, and a huge rate (a file's
            // 1e12, or infinity) would otherwise try them without end.
            int births = 0;
            while (_particles.size() < static_cast<size_t>(_config.maxParticles) && _emitCounter >= interval &&
                   births < _config.maxParticles) {
                emit();
                ++births;
                _emitCounter -= interval;
            }
            // A full pool does not save up births for later.
            if (_emitCounter > interval)
                _emitCounter = interval;
        }
        // Checked after the births, so the last frame still emits. Only −1 runs endlessly; another
        // negative value passed to setDuration() ends the emission at the next update.
        if (_config.duration != ParticleConfig::kDurationInfinity && _elapsed >= _config.duration)
            stopSystem();
    }

    if (isFinished() && _config.autoRemoveOnFinish && _parent) {
        unscheduleUpdate();
        // Has to stay the last step, as the parent may hold the last reference to this system.
        removeFromParentAndCleanup(true);
    }
}

}  // namespace kiln
