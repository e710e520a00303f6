/*
 * Turns each recorded command into a change of the canvas: a quad becomes one polygon or two
 * triangles that a SpanPainter fills, and clip commands edit the ClipState held by the canvas.
 * Both draw overloads go through drawOne, then release the padded picture. A clip has three
 * stages: beginStencil claims a level and makes quads write its bit, endStencil turns that bit
 * into a test, and popClip drops the test and frees the level. Clips past the depth limit live on
 * a separate stack, ignoredWriting, so that their ends and pops do not touch the applied levels.
 */
#include "kiln/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/Log.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/PixelMath.h"
#include "kiln/render/RasterPrimitive.h"
#include "kiln/render/SpanPainter.h"

// Set-up arithmetic must round the same way under every compiler: no fused
// multiply-add (GCC already keeps them apart in ISO C++ mode).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace kiln {
namespace {

uint32_t premultiplied(const Color4B& c)
{
    // Keeps every colour channel at or below alpha, as the premultiplied blends expect: (255, 128,
    // 0, 128) packs as (128, 64, 0, 128).
    return pixel::pack(pixel::mul255(c.r, c.a), pixel::mul255(c.g, c.a), pixel::mul255(c.b, c.a), c.a);
}

// Nearly a parallelogram (within two sub-pixel steps): drawn as one polygon
// with one texture map. Anything else is split into two triangles.
bool isParallelogram(const QuadVertex* q)
{
    // Corners 0 and 3 face each other, as do 1 and 2. The diagonals of a parallelogram share a
    // midpoint, so the two sums agree. For a 10 x 10 square, moving corner 3 by 0.01 exceeds the
    // limit of 0.0078 and gives two triangles.
    const double ex = static_cast<double>(q[0].position.x) + q[3].position.x - q[1].position.x - q[2].position.x;
    const double ey = static_cast<double>(q[0].position.y) + q[3].position.y - q[1].position.y - q[2].position.y;
    return std::fabs(ex) <= 2.0 / 256 && std::fabs(ey) <= 2.0 / 256;
}

void clampRange(float lo, float hi, int size, int* first, int* last)
{
    // The texels touched by the range lo to hi, ends included: 2 to 5 gives 2..4, and 0.5 to 4.2
    // gives 0..4. An empty range such as 3 to 3 would end at 2, so the last texel is raised to the
    // first. `a` must be limited before `b`, which uses it as its lower bound.
    double a = std::floor(static_cast<double>(lo)), b = std::ceil(static_cast<double>(hi)) - 1;
    a = std::max(0.0, std::min(static_cast<double>(size - 1), a));
    b = std::max(a, std::min(static_cast<double>(size - 1), b));
    *first = static_cast<int>(a);
    *last = static_cast<int>(b);
}

}  // namespace

void SoftwareRasterizer::draw(const std::vector<RenderCommand>& commands, Canvas& canvas)
{
    for (const RenderCommand& command : commands)
        drawOne(command, canvas);
    // Released after the whole list, not per command, so the padded picture stays held from one
    // quad to the next.
    _padded.release();
}

void SoftwareRasterizer::draw(const RenderCommand& command, Canvas& canvas)
{
    drawOne(command, canvas);
    _padded.release();
}

void SoftwareRasterizer::drawOne(const RenderCommand& command, Canvas& canvas)
{
    switch (command.type) {
    case RenderCommand::Type::Quad: drawQuad(command, canvas); break;
    case RenderCommand::Type::BeginStencil: beginStencil(command, canvas); break;
    case RenderCommand::Type::EndStencil: endStencil(canvas); break;
    case RenderCommand::Type::PopClip: popClip(canvas); break;
    }
}

void SoftwareRasterizer::beginStencil(const RenderCommand& command, Canvas& canvas)
{
    Canvas::ClipState& clip = canvas.clipState();
    if (clip.depth >= Canvas::MAX_CLIP_DEPTH) {
        if (clip.ignoredWriting.empty())
            log("clips nested deeper than %d are not applied", Canvas::MAX_CLIP_DEPTH);
        clip.ignoredWriting.push_back(true);
        return;
    }
    // The level is the depth before the increment, so the outermost clip gets level 0 and stencil
    // bit 1.
    const int level = clip.depth++;
    // Marks left by an earlier clip on this level would otherwise count as part of the new one.
    canvas.clearStencilLevel(level);
    clip.writing[level] = true;
    clip.inverted[level] = command.inverted;
    const double t = static_cast<double>(command.alphaThreshold);
    clip.anyCoverage[level] = !(t < 1.0);
    // Alpha must be strictly above this byte: a threshold of 0.5 gives 127, so 128 marks the
    // stencil and 127 does not. At 0 or less the byte is 0, and alpha 1 is enough.
    clip.thresholdByte[level] = t <= 0 ? 0 : static_cast<int>(std::floor(t * 255.0));
}

void SoftwareRasterizer::endStencil(Canvas& canvas)
{
    Canvas::ClipState& clip = canvas.clipState();
    // Clips that are not applied are nested inside all the applied ones, so the innermost open
    // clip is the last entry here. The entry stays until popClip; clearing it only lets quads draw
    // again.
    if (!clip.ignoredWriting.empty()) {
        clip.ignoredWriting.back() = false;
        return;
    }
    if (clip.depth == 0 || !clip.writing[clip.depth - 1]) {
        log("endStencil without beginStencil; ignored");
        return;
    }
    const int level = clip.depth - 1;
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    clip.writing[level] = false;
    // The mask names the levels to test and the value says what each must hold. With level 0 plain
    // and level 1 inverted, the mask is 3 and the value 1: a pixel marked 1 passes, one marked 3
    // does not.
    clip.testMask |= bit;
    if (!clip.inverted[level])
        clip.testValue |= bit;
}

void SoftwareRasterizer::popClip(Canvas& canvas)
{
    Canvas::ClipState& clip = canvas.clipState();
    if (!clip.ignoredWriting.empty()) {
        clip.ignoredWriting.pop_back();
        return;
    }
    if (clip.depth == 0) {
        log("popClip without an open clip; ignored");
        return;
    }
    const int level = --clip.depth;
    const uint8_t bit = static_cast<uint8_t>(1u << level);
    // Cleared here too, because a clip may be popped while its stencil is still being written.
    clip.writing[level] = false;
    clip.testMask = static_cast<uint8_t>(clip.testMask & ~bit);
    clip.testValue = static_cast<uint8_t>(clip.testValue & ~bit);
}

const uint8_t* SoftwareRasterizer::padded(const RenderCommand& command, const SpanPainter::Job& job,
                                          const RasterPrimitive& primitive)
{
    // Only a turned picture reads along slanted lines that need clamping
    // at either end.
    if (!_fastPaths || !command.texture || (primitive.dvdx() == 0 && primitive.dudy() == 0))
        return nullptr;
    // The clamp rectangle in the job must be set before this call, as it selects the part of the
    // texture to pad.
    return _padded.get(command.texture, job.clampX0, job.clampY0, job.clampX1, job.clampY1);
}

void SoftwareRasterizer::drawQuad(const RenderCommand& command, Canvas& canvas)
{
    if (canvas.isEmpty())
        return;
    Canvas::ClipState& clip = canvas.clipState();
    // Quads belong to the stencil of the innermost clip that is drawing one
    // (a clip nested inside a stencil draws into its parent's stencil).
    int stencilLevel = -1;
    for (int level = clip.depth - 1; level >= 0 && stencilLevel < 0; --level)
        if (clip.writing[level])
            stencilLevel = level;
    const bool writingStencil = stencilLevel >= 0;
    // The stencil of a clip too deep to apply draws nothing; its content
    // draws with the outer clips only.
    for (bool ignored : clip.ignoredWriting)
        if (ignored)
            return;
    const Texture2D* texture = command.texture.get();
    if (texture && texture->isEmpty())
        return;
    const QuadVertex* q = command.corners;

    SpanPainter::Job job;
    job.texture = texture;
    job.blend = command.blend;
    job.canvas = &canvas;
    job.fastPaths = _fastPaths;
    if (writingStencil) {
        const int level = stencilLevel;
        job.stencilOut = canvas.stencil().data();
        // No outer clip is tested while a stencil is written. One that stays open keeps its bit in
        // testMask, so it still applies when the clipped content draws.
        job.writeBit = static_cast<uint8_t>(1u << level);
        job.thresholdByte = clip.thresholdByte[level];
        job.anyCoverage = clip.anyCoverage[level];
    } else if (clip.testMask) {
        job.stencil = canvas.stencil().data();
        job.testMask = clip.testMask;
        job.testValue = clip.testValue;
    }
    if (texture) {
        // The bounding box of the four corners holds for mirrored and turned pictures too, where
        // corner 0 need not have the smallest coordinates. Clamping to it keeps bilinear reads at
        // the edge from taking in texels outside the quad's own region.
        float u0 = q[0].texCoord.x, u1 = u0, v0 = q[0].texCoord.y, v1 = v0;
        for (int i = 1; i < 4; ++i) {
            u0 = std::min(u0, q[i].texCoord.x);
            u1 = std::max(u1, q[i].texCoord.x);
            v0 = std::min(v0, q[i].texCoord.y);
            v1 = std::max(v1, q[i].texCoord.y);
        }
        clampRange(u0, u1, texture->getPixelsWide(), &job.clampX0, &job.clampX1);
        clampRange(v0, v1, texture->getPixelsHigh(), &job.clampY0, &job.clampY1);
    }
    const bool uniform = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
    job.color = premultiplied(q[0].color);
    job.perVertexColor = !uniform;

    RasterPrimitive::Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {q[i].position, q[i].texCoord, premultiplied(q[i].color)};
    // Four differing colours need triangles even on a perfect rectangle: a linear map fits any
    // three corner colours, but not any four.
    if (uniform && isParallelogram(q)) {
        // Round the outline: bottom-left, bottom-right, top-right, top-left.
        const RasterPrimitive::Vertex ring[4] = {v[0], v[1], v[3], v[2]};
        RasterPrimitive primitive;
        if (primitive.setup(ring, 4, texture != nullptr, false)) {
            job.primitive = &primitive;
            job.padded = padded(command, job, primitive);
            SpanPainter(job).paint();
            if (writingStencil)
                canvas.markStencilRows(stencilLevel, primitive.getRowMin(), primitive.getRowMax());
        }
    } else {
        // The triangles share the edge from corner 1 to corner 2 and run round the same way as the
        // ring above.
        const RasterPrimitive::Vertex first[3] = {v[0], v[1], v[2]};
        const RasterPrimitive::Vertex second[3] = {v[1], v[3], v[2]};
        for (const RasterPrimitive::Vertex* triangle : {first, second}) {
            RasterPrimitive primitive;
            if (primitive.setup(triangle, 3, texture != nullptr, job.perVertexColor)) {
                job.primitive = &primitive;
                job.padded = padded(command, job, primitive);
                SpanPainter(job).paint();
                if (writingStencil)
                    canvas.markStencilRows(stencilLevel, primitive.getRowMin(), primitive.getRowMax());
            }
        }
    }
    // Stencil marks alter no colour, so they do not count as a change of the picture.
    if (!writingStencil)
        canvas.markChanged();
}

}  // namespace kiln
