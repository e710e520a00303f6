#pragma once
#include <cstddef>
#include <vector>

#include "kiln/math/AffineTransform.h"
#include "kiln/math/Color.h"
#include "kiln/math/Rect.h"
#include "kiln/render/RenderCommand.h"
#include "kiln/render/SoftwareRasterizer.h"

namespace kiln {

class Canvas;
class Texture2D;

// Collects what nodes draw, as a list of quads in the shape of a sprite
// batcher, and hands it to the back end when pixels are needed. It knows
// nothing of nodes: a node's draw() turns itself into calls below, with the
// transform it was given (node space -> target pixels, y up).
//
// Pushing a sprite:
//     renderer->drawTexture(texture, rectInTexturePixels, transform,
//                           contentSize, Color4B(color, opacity), blend);
//   or any four corners (bottom-left, bottom-right, top-left, top-right)
//   with drawQuad(). A colour layer is drawSolidRect() / drawSolidQuad().
//
// A stencil clip (a clipping node):
//     renderer->beginStencil(0.5f, inverted);
//     ... the stencil node's quads (they draw no colour) ...
//     renderer->endStencil();
//     ... the children's quads, shown where the stencil's alpha > 0.5
//         (or, inverted, where it is not) ...
//     renderer->popClip();
//   Clips nest.
//
// Drawing into a target (a render texture, a window frame):
//     renderer->pushTarget(&canvas);   // what was pending for the previous
//     ... visit nodes ...              // target is drawn first
//     renderer->popTarget();           // draws, back to the previous target
//   flush() draws what is pending at once ("render now"). Commands recorded
//   with no target are dropped at the next flush: nothing needs pixels.
class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- targets ---
    void pushTarget(Canvas* canvas);
    void popTarget();
    Canvas* getTarget() const { return _targets.empty() ? nullptr : _targets.back(); }

    // --- recording ---
    // A textured quad. Corner texture coordinates are in texture pixels
    // (y down from the texture's first row); colours are straight with the
    // opacity as alpha, and multiply the texture.
    void drawQuad(Texture2D* texture, const QuadVertex quad[4], const BlendFunc& blend = BlendFunc::NORMAL);
    // The rectangle `textureRect` (texture pixels, y down) of `texture`
    // stretched over (0, 0)-(size) of a space that `transform` maps to the
    // target. Flipping mirrors the picture inside the same rectangle.
    void drawTexture(Texture2D* texture, const Rect& textureRect, const AffineTransform& transform, const Size& size,
                     const Color4B& color, const BlendFunc& blend = BlendFunc::NORMAL, bool flippedX = false,
                     bool flippedY = false);
    // Filled quads; colours straight, alpha = opacity, per corner.
    void drawSolidQuad(const Vec2 positions[4], const Color4B colors[4], const BlendFunc& blend = BlendFunc::NORMAL);
    void drawSolidRect(const AffineTransform& transform, const Size& size, const Color4B& color,
                       const BlendFunc& blend = BlendFunc::NORMAL);
    // Stencil clips, see above. The threshold is a share of full alpha; 1
    // or more makes every covered pixel count.
    void beginStencil(float alphaThreshold, bool inverted = false);
    void endStencil();
    void popClip();

    // --- drawing ---
    // Draws every pending command into the current target, in order.
    void flush();
    const std::vector<RenderCommand>& getPendingCommands() const { return _commands; }
    // Quads drawn into a target since the renderer was made.
    size_t getDrawnQuadCount() const { return _drawnQuads; }

    // The corners of (0, 0)-(size) under `transform`, bottom-left,
    // bottom-right, top-left, top-right; computed the same way everywhere
    // so that neighbouring quads share their edges exactly.
    static void corners(const AffineTransform& transform, const Size& size, Vec2 out[4]);

private:
    std::vector<RenderCommand> _commands;
    std::vector<Canvas*> _targets;
    SoftwareRasterizer _backend;
    size_t _drawnQuads = 0;
};

}  // namespace kiln
