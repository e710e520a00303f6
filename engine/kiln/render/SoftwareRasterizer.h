#pragma once
#include <vector>

#include "kiln/render/PaddedPicture.h"
#include "kiln/render/RenderCommand.h"
#include "kiln/render/SpanPainter.h"

namespace kiln {

class Canvas;
class RasterPrimitive;

// The software back end: draws recorded commands into a canvas, in order.
// Output is bit-exact from run to run and from one compiler or optimisation
// level to another: everything per pixel is integer arithmetic.
//
// Clips: the quads between BeginStencil and EndStencil draw no colour; they
// mark the stencil of a new clip level where their alpha is above the
// level's threshold. Quads after EndStencil show only where every open level
// passes (its stencil marked, or unmarked when inverted), until PopClip.
// Up to Canvas::MAX_CLIP_DEPTH levels nest; deeper ones are logged and not
// applied. The clip state lives in the canvas, so a clip stays open across
// flushes.
class SoftwareRasterizer {
public:
    void draw(const std::vector<RenderCommand>& commands, Canvas& canvas);
    void draw(const RenderCommand& command, Canvas& canvas);
    // False draws every pixel the general way, for tests that hold the fast
    // paths (particles, tinted pictures, adding blends) to the same bytes.
    void setFastPaths(bool enabled) { _fastPaths = enabled; }

private:
    void drawOne(const RenderCommand& command, Canvas& canvas);
    void drawQuad(const RenderCommand& command, Canvas& canvas);
    const uint8_t* padded(const RenderCommand& command, const SpanPainter::Job& job, const RasterPrimitive& primitive);
    void beginStencil(const RenderCommand& command, Canvas& canvas);
    void endStencil(Canvas& canvas);
    void popClip(Canvas& canvas);

    bool _fastPaths = true;
    // Held only while commands are drawn: it keeps its texture alive.
    PaddedPicture _padded;
};

}  // namespace kiln
