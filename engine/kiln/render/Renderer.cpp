/*
 * Records quads and stencil markers in one ordered list and hands it to the back end on flush().
 * The drawing helpers all end in drawQuad(), which appends a command and touches no pixels.
 * Targets form a stack of borrowed canvas pointers, and each change of target flushes first, so
 * commands are drawn into the canvas that was current when they were recorded. A canvas must
 * therefore outlive its stay on the stack.
 */
#include "kiln/render/Renderer.h"

#include "kiln/image/Texture2D.h"
#include "kiln/render/Canvas.h"

// Set-up arithmetic must round the same way under every compiler: no fused
// multiply-add (GCC already keeps them apart in ISO C++ mode).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace kiln {

void Renderer::pushTarget(Canvas* canvas)
{
    flush();
    _targets.push_back(canvas);
}

void Renderer::popTarget()
{
    // Must run before the pop, or the pending commands would be drawn into the outer target. On an
    // empty stack it merely discards them.
    flush();
    if (!_targets.empty())
        _targets.pop_back();
}

void Renderer::corners(const AffineTransform& t, const Size& size, Vec2 out[4])
{
    // In double, so rounding never depends on how the compiler fuses the
    // multiply-adds.
    auto map = [&t](double x, double y) {
        return Vec2(static_cast<float>(t.a * x + t.c * y + t.tx), static_cast<float>(t.b * x + t.d * y + t.ty));
    };
    const double w = size.width, h = size.height;
    out[0] = map(0, 0);
    out[1] = map(w, 0);
    out[2] = map(0, h);
    out[3] = map(w, h);
}

void Renderer::drawQuad(Texture2D* texture, const QuadVertex quad[4], const BlendFunc& blend)
{
    RenderCommand command;
    command.type = RenderCommand::Type::Quad;
    for (int i = 0; i < 4; ++i)
        command.corners[i] = quad[i];
    // The command's RefPtr keeps the texture alive until the flush that clears the list; null
    // marks a solid quad.
    command.texture = texture;
    command.blend = blend;
    _commands.push_back(std::move(command));
}

void Renderer::drawTexture(Texture2D* texture, const Rect& r, const AffineTransform& transform, const Size& size,
                           const Color4B& color, const BlendFunc& blend, bool flippedX, bool flippedY)
{
    // Passed on, a null texture would be drawn as a solid quad filled with the colour.
    if (!texture)
        return;
    Vec2 p[4];
    corners(transform, size, p);
    // Texture y runs down, so the smaller y is the picture's top, while p[0] and p[1] are the
    // lower corners on the target. For a rectangle spanning x 10 to 30, flippedX gives the left
    // corners 30 and the right ones 10.
    float left = r.getMinX(), right = r.getMaxX(), top = r.getMinY(), bottom = r.getMaxY();
    if (flippedX)
        std::swap(left, right);
    if (flippedY)
        std::swap(top, bottom);
    const QuadVertex q[4] = {{p[0], Vec2(left, bottom), color},
                             {p[1], Vec2(right, bottom), color},
                             {p[2], Vec2(left, top), color},
                             {p[3], Vec2(right, top), color}};
    drawQuad(texture, q, blend);
}

void Renderer::drawSolidQuad(const Vec2 positions[4], const Color4B colors[4], const BlendFunc& blend)
{
    QuadVertex q[4];
    for (int i = 0; i < 4; ++i) {
        q[i].position = positions[i];
        q[i].color = colors[i];
    }
    drawQuad(nullptr, q, blend);
}

void Renderer::drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color,
                             const BlendFunc& blend)
{
    Vec2 p[4];
    corners(transform, size, p);
    const Color4B c[4] = {color, color, color, color};
    drawSolidQuad(p, c, blend);
}

void Renderer::beginStencil(float alphaThreshold, bool inverted)
{
    // Stencil calls are markers in the same list as the quads, so their place among the draw calls
    // decides what belongs to the stencil and what to its content.
    RenderCommand command;
    command.type = RenderCommand::Type::BeginStencil;
    command.alphaThreshold = alphaThreshold;
    command.inverted = inverted;
    _commands.push_back(std::move(command));
}

void Renderer::endStencil()
{
    RenderCommand command;
    command.type = RenderCommand::Type::EndStencil;
    _commands.push_back(std::move(command));
}

void Renderer::popClip()
{
    RenderCommand command;
    command.type = RenderCommand::Type::PopClip;
    _commands.push_back(std::move(command));
}

void Renderer::flush()
{
    Canvas* target = getTarget();
    if (target) {
        _backend.draw(_commands, *target);
        // Stencil quads count as well, since they are recorded with the same type; the markers do
        // not.
        for (const RenderCommand& c : _commands)
            if (c.type == RenderCommand::Type::Quad)
                ++_drawnQuads;
    }
    // Runs with or without a target, so commands recorded without one never leak into a canvas
    // pushed later.
    _commands.clear();
}

}  // namespace kiln
