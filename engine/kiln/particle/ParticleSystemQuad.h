#pragma once
#include "kiln/particle/ParticleSystem.h"

namespace kiln {

// The particle system that draws: each particle one quad of the texture,
// its size square, turned by its spin, tinted by its colour times the node's
// colour and opacity, with the system's blend.
class ParticleSystemQuad : public ParticleSystem {
public:
    KILN_CREATE_FUNC(ParticleSystemQuad)
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    ParticleSystemQuad() = default;
};

}  // namespace kiln
