/*
 * Draws the live particles of the base class as textured quads and changes none of them. For each
 * one, draw() finds the centre in node space, turns and scales a unit square around it, maps the
 * corners through the node's transform and passes them to the renderer. The create functions
 * return autoreleased systems, or null when allocation or initialisation fails.
 */
#include "kiln/particle/ParticleSystemQuad.h"

#include <cmath>
#include <new>

#include "kiln/render/Renderer.h"

namespace kiln {
namespace {

// Clamped before scaling, so the cast cannot wrap; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround((v < 0 ? 0 : (v > 1 ? 1 : v)) * 255.0f)); }

// Rounded product of two bytes read as fractions of 255, so 255 leaves the other factor unchanged.
uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

// Loads no picture: until setTexture() is called, draw() returns early.
ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config)
{
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithConfig(config)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
                              const Color3B& color)
{
    Texture2D* texture = _texture.get();
    if (!texture || texture->isEmpty() || _particles.empty() || !renderer->getTarget())
        return;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Texture corners: bottom-left, bottom-right, top-left, top-right (the
    // texture's row 0 is its top).
    const Vec2 uv[4] = {Vec2(0, th), Vec2(tw, th), Vec2(0, 0), Vec2(tw, 0)};
    // Same corner order as uv; the two tables must change together or the picture is flipped or
    // torn.
    const Vec2 unit[4] = {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)};
    for (const Particle& p : _particles) {
        if (p.size <= 0)
            continue;
        const Vec2 centre = particlePositionInNode(p);
        // Clockwise positive, like node rotation.
        const double r = -static_cast<double>(p.rotation) * 3.14159265358979323846 / 180.0;
        // Size is folded into the sine and cosine, so one step both scales and turns. At size 10
        // and rotation 90, the bottom-right corner (5, −5) lands at (−5, −5).
        const double cs = std::cos(r) * p.size, sn = std::sin(r) * p.size;
        const Color4B tint(mul8(toByte(p.color.r), color.r), mul8(toByte(p.color.g), color.g),
                           mul8(toByte(p.color.b), color.b), mul8(toByte(p.color.a), opacity));
        if (tint.a == 0)
            continue;
        QuadVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const double x = centre.x + unit[i].x * cs - unit[i].y * sn;
            const double y = centre.y + unit[i].x * sn + unit[i].y * cs;
            quad[i].position = Vec2(static_cast<float>(transform.a * x + transform.c * y + transform.tx),
                                    static_cast<float>(transform.b * x + transform.d * y + transform.ty));
            quad[i].texCoord = uv[i];
            quad[i].color = tint;
        }
        renderer->drawQuad(texture, quad, _config.blend);
    }
}

}  // namespace kiln
