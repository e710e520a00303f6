#pragma once
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Node.h"
#include "kiln/particle/Particle.h"
#include "kiln/particle/ParticleConfig.h"

namespace kiln {

// An emitter of particles, read from a particle property list (the keys are
// in docs/particle-format.md) and run by the scheduler's per-frame update.
//
// It emits for `duration` seconds (or until stopped, for −1) at the file's
// rate, never more than maxParticles at once; stopSystem() ends the emission
// and lets the live particles finish; resetSystem() starts it all again. A
// finished system (nothing left to emit, no particle alive) removes itself
// from its parent when auto-removal is on (the file's "autoRemoveOnFinish",
// or setAutoRemoveOnFinish).
//
// Every random draw goes through the engine's arc4random stream, so a run is
// the same after the same seed. The file's source position places the system
// until the caller places it. A missing or broken file is logged and gives a
// system that never emits, never a crash.
//
// ParticleSystem::create makes the drawing kind (ParticleSystemQuad).
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);

    bool init() override;
    // False only when memory runs out; a bad file still makes an idle system.
    virtual bool initWithFile(const std::string& plistFile);
    // `folder` is where a texture named by the settings is looked for first.
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                    const std::string& source = "particle settings");
    // The settings as given (the texture is not loaded from them).
    virtual bool initWithConfig(const ParticleConfig& config);

    void onEnter() override;
    void update(float dt) override;

    // --- running ---
    void stopSystem();
    void resetSystem();
    // Still emitting.
    bool isActive() const { return _active; }
    // Emission over and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }
    void setAutoRemoveOnFinish(bool remove) { _config.autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _config.autoRemoveOnFinish; }
    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Seconds since the emission (re)started.
    float getElapsed() const { return static_cast<float>(_elapsed); }

    // --- settings ---
    const ParticleConfig& getConfig() const { return _config; }
    const std::string& getFile() const { return _file; }
    int getTotalParticles() const { return _config.maxParticles; }
    void setTotalParticles(int count);
    float getDuration() const { return _config.duration; }
    void setDuration(float duration) { _config.duration = duration; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setEmissionRate(float rate) { _config.emissionRate = rate < 0 ? 0 : rate; }
    ParticleConfig::Mode getEmitterMode() const { return _config.mode; }
    ParticleConfig::PositionType getPositionType() const { return _config.positionType; }
    void setPositionType(ParticleConfig::PositionType type) { _config.positionType = type; }
    const Vec2& getGravity() const { return _config.gravity; }
    void setGravity(const Vec2& gravity) { _config.gravity = gravity; }
    const Vec2& getPosVar() const { return _config.sourcePositionVar; }
    void setPosVar(const Vec2& variance) { _config.sourcePositionVar = variance; }
    float getLife() const { return _config.life; }
    void setLife(float life) { _config.life = life; }
    const BlendFunc& getBlendFunc() const { return _config.blend; }
    void setBlendFunc(const BlendFunc& blend) { _config.blend = blend; }

    // --- picture ---
    // Replaces the particles' picture; none draws nothing.
    virtual void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }

    // Where a particle shows, in this node's space, as things stand now.
    Vec2 particlePositionInNode(const Particle& particle) const;

protected:
    ParticleSystem() = default;
    // The texture the settings name (file first in `folder`, then through
    // the search paths, then the embedded picture), or none with a log line.
    Texture2D* loadTexture(const ParticleConfig& config, const std::string& folder, const std::string& source);
    void emit();
    // Where a particle born now starts from, per position type.
    Vec2 birthOrigin() const;
    void advance(Particle& p, float dt) const;

    ParticleConfig _config;
    std::string _file;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    bool _active = false;
    double _elapsed = 0;
    double _emitCounter = 0;
};

}  // namespace kiln
