/*
 * Fills the pixels that one primitive covers. The constructor settles once, from the job, which
 * mode and shortcuts apply; paint then asks the primitive for its spans and hands them to
 * paintSpan. There, a span goes in chunks through fetch (sample the texture), applyColor (tint)
 * and combine (blend or mark the stencil), unless a shortcut merges or skips stages. Texture
 * coordinates are 16.16 fixed point, derived from each pixel's column and row, so a span may be
 * cut anywhere without changing the result.
 */
#include "kiln/render/SpanPainter.h"

#include <algorithm>
#include <cstring>

#include "kiln/image/Texture2D.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/PixelMath.h"
#include "kiln/render/RasterPrimitive.h"
#include "kiln/render/SpanKernels.h"

namespace kiln {
namespace {

// Division would round towards zero: -1, just left of texel 0, must give -1 and not 0, or the
// clamp at the low edge would miss it.
inline int64_t floorFixed(int64_t v) { return v >> 16; }  // arithmetic shift: floor

}  // namespace

SpanPainter::SpanPainter(const Job& job) : _job(job)
{
    // The order matters: writing a stencil ignores the blend altogether, and switching the fast
    // paths off must send even the well-known blends through the generic one.
    if (_job.stencilOut)
        _mode = Mode::Stencil;
    else if (!_job.fastPaths)
        _mode = Mode::Generic;
    else if (_job.blend == BlendFunc::NORMAL)
        _mode = Mode::Normal;
    else if (_job.blend == BlendFunc::COPY)
        _mode = Mode::Copy;
    else if (_job.blend == BlendFunc::ADD)
        _mode = Mode::Add;
    else if (_job.blend == BlendFunc::ADDITIVE)
        _mode = Mode::AddAlpha;
    else
        _mode = Mode::Generic;
    const RasterPrimitive& p = *_job.primitive;
    if (_job.texture) {
        _texels = _job.texture->getData();
        _texWidth = _job.texture->getPixelsWide();
        _axisAligned = p.dvdx() == 0 && p.dudy() == 0;
        // One texel per pixel across, one row per pixel up or down, and no fraction at pixel (0,
        // 0) mean no fraction at any pixel. Each bilinear sample is then exactly one texel, and a
        // flipped picture qualifies as well.
        _exactCopy = _axisAligned && p.dudx() == 65536 && (p.dvdy() == 65536 || p.dvdy() == -65536) &&
                     (p.u(0, 0) & 0xFFFF) == 0 && (p.v(0, 0) & 0xFFFF) == 0;
    }
    const uint32_t c = _job.color;
    // No tinting step is needed: without a texture fetch already writes the colour itself, and
    // multiplying by opaque white changes nothing.
    _plainColor = !_job.perVertexColor && (!_job.texture || c == 0xFFFFFFFFu);
    // All four premultiplied channels are equal, as for white at partial opacity: alpha 128 gives
    // 128 in every channel.
    _greyColor = !_job.perVertexColor && (c & 0xFF) == (c >> 8 & 0xFF) && (c & 0xFF) == (c >> 16 & 0xFF) &&
                 (c & 0xFF) == (c >> 24);
    // The one-pass tint kernels cannot test the stencil per pixel, so a clipped span takes the
    // separate steps.
    _tintAndBlend = _job.fastPaths && !_plainColor && !_job.perVertexColor && !_job.testMask &&
                    (_mode == Mode::Normal || _mode == Mode::Add || _mode == Mode::AddAlpha);
    // This changes the painter's own copy of the job. Axis-aligned runs have a cheaper path in
    // fetch, which reads the texture itself.
    if (_job.padded && (!_job.fastPaths || _axisAligned))
        _job.padded = nullptr;
    if (_job.padded) {
        // A sample at padded texel x reads x and x + 1.
        const int pw = _job.clampX1 - _job.clampX0 + 3, ph = _job.clampY1 - _job.clampY0 + 3;
        // The padded picture is the clamp rectangle plus one texel on each side: clamping to 4..11
        // gives 8 texels and a width of 10. The largest u is then just below 9, so x is at most 8
        // and x + 1 at most 9.
        _paddedStride = static_cast<size_t>(pw) * 4;
        _paddedMaxU = (int64_t(pw - 1) << 16) - 1;
        _paddedMaxV = (int64_t(ph - 1) << 16) - 1;
    }
}

void SpanPainter::paint()
{
    Canvas& canvas = *_job.canvas;
    const int w = canvas.getWidth(), h = canvas.getHeight();
    const RasterPrimitive& p = *_job.primitive;
    // Rows outside the canvas are cut off here; a primitive wholly above or below it leaves bottom
    // > top, and nothing is drawn.
    const int bottom = std::max(0, p.getRowMin()), top = std::min(h - 1, p.getRowMax());
    constexpr int BAND = 32, TILE = 64;
    int first[BAND], last[BAND];
    for (int band = bottom; band <= top; band += BAND) {
        const int rows = std::min(BAND, top - band + 1);
        p.spans(band, rows, w, first, last);
        if (!_job.texture || _axisAligned) {
            for (int r = 0; r < rows; ++r)
                if (first[r] <= last[r])
                    paintSpan(band + r, first[r], last[r]);
            continue;
        }
        // A turned picture is read along slanted lines; going through the
        // target in small tiles keeps the texels it needs in the cache.
        // Every pixel's sample is computed from its own position, so the
        // tiling does not change a single byte.
        int minX = w, maxX = -1;
        // Rows the primitive misses have first > last and are left out. If all of them are, maxX
        // stays -1 and the tile loop does not run.
        for (int r = 0; r < rows; ++r)
            if (first[r] <= last[r]) {
                minX = std::min(minX, first[r]);
                maxX = std::max(maxX, last[r]);
            }
        for (int x = minX; x <= maxX; x += TILE)
            for (int r = 0; r < rows; ++r) {
                // The part of the row's span inside this tile. A span of 10..150 with minX at 10
                // is painted as 10..73, 74..137 and 138..150.
                const int a = std::max(first[r], x), b = std::min(last[r], x + TILE - 1);
                if (a <= b)
                    paintSpan(band + r, a, b);
            }
    }
}

void SpanPainter::paintSpan(int row, int first, int last)
{
    Canvas& canvas = *_job.canvas;
    uint8_t* dstRow = canvas.row(row);
    const size_t stencilRow = static_cast<size_t>(row) * canvas.getWidth();
    const RasterPrimitive& p = *_job.primitive;

    // The coverage rule must match the one in combine, which handles textured and per-vertex
    // colours pixel by pixel.
    if (_mode == Mode::Stencil && _job.fastPaths && !_job.texture && !_job.perVertexColor) {
        // One colour: the whole span counts for the stencil, or none of it.
        if (_job.anyCoverage || static_cast<int>(_job.color >> 24) > _job.thresholdByte) {
            uint8_t* out = _job.stencilOut + stencilRow;
            for (int i = first; i <= last; ++i)
                out[i] = static_cast<uint8_t>(out[i] | _job.writeBit);
        }
        return;
    }
    if (_exactCopy && _plainColor) {
        // Unscaled, unrotated, on whole texels: read the texture row in place.
        const int64_t tx = floorFixed(p.u(first, row)), ty = floorFixed(p.v(first, row));
        // This path does no clamping, so the whole span must lie inside the clamp rectangle. If
        // even one end sticks out, the span goes through fetch instead, which clamps pixel by
        // pixel where needed.
        const int64_t txLast = tx + (last - first);
        if (tx >= _job.clampX0 && txLast <= _job.clampX1 && ty >= _job.clampY0 && ty <= _job.clampY1) {
            const uint8_t* src = _texels + (static_cast<size_t>(ty) * _texWidth + static_cast<size_t>(tx)) * 4;
            combine(dstRow + static_cast<size_t>(first) * 4, src, last - first + 1, stencilRow + first);
            return;
        }
    }
    // Chunks bound the stack buffer. Stencil positions count pixels, while dst and src advance by
    // four bytes a pixel.
    for (int col = first; col <= last; col += CHUNK) {
        const int n = std::min(CHUNK, last - col + 1);
        uint32_t buffer[CHUNK];
        fetch(buffer, n, col, row);
        uint8_t* dst = dstRow + static_cast<size_t>(col) * 4;
        const uint8_t* src = reinterpret_cast<const uint8_t*>(buffer);
        if (_tintAndBlend) {
            // Multiplying by a grey colour is scaling by it: one kernel for both.
            if (_mode == Mode::Normal)
                pixel::tintOverSpan(dst, src, n, _job.color);
            else if (_mode == Mode::Add)
                pixel::tintAddSpan(dst, src, n, _job.color);
            else
                pixel::tintAddAlphaSpan(dst, src, n, _job.color);
            continue;
        }
        if (!_plainColor)
            applyColor(buffer, n, col, row);
        combine(dst, src, n, stencilRow + col);
    }
}

// The steps i in [0, n) for which lo <= f0 + i * df <= hi, narrowed into
// [*first, *last].
static void narrowRun(int64_t f0, int64_t df, int64_t lo, int64_t hi, int n, int* first, int* last)
{
    // C++ division truncates towards zero, so a negative inexact quotient needs one less: -7 / 2
    // gives -3, but its floor is -4. Making b positive first leaves the sign of a to decide.
    auto floorDiv = [](int64_t a, int64_t b) {  // b != 0
        if (b < 0) {
            a = -a;
            b = -b;
        }
        const int64_t q = a / b;
        return (a % b != 0 && a < 0) ? q - 1 : q;
    };
    auto ceilDiv = [&](int64_t a, int64_t b) { return -floorDiv(-a, b); };
    int64_t i0 = 0, i1 = n - 1;
    if (df == 0) {
        // A constant value is inside for every step or for none; i1 = -1 makes the run empty.
        if (f0 < lo || f0 > hi)
            i1 = -1;
    } else if (df > 0) {
        // With f0 = -10, df = 4 and bounds 0..9, the steps are ceil(10 / 4) = 3 to floor(19 / 4) =
        // 4, whose values are 2 and 6.
        i0 = std::max(i0, ceilDiv(lo - f0, df));
        i1 = std::min(i1, floorDiv(hi - f0, df));
    } else {
        // Dividing by a negative step turns the inequalities round, so hi now gives the first step
        // and lo the last.
        i0 = std::max(i0, ceilDiv(hi - f0, df));
        i1 = std::min(i1, floorDiv(lo - f0, df));
    }
    *first = static_cast<int>(std::max<int64_t>(*first, i0));
    *last = static_cast<int>(std::min<int64_t>(*last, i1));
}

void SpanPainter::fetch(uint32_t* out, int n, int col, int row) const
{
    if (!_job.texture) {
        // White lets applyColor's multiplication yield the interpolated vertex colour unchanged. A
        // single colour is written directly, and paintSpan then skips the tint.
        std::fill(out, out + n, _job.perVertexColor ? 0xFFFFFFFFu : _job.color);
        return;
    }
    const RasterPrimitive& p = *_job.primitive;
    const int cx0 = _job.clampX0, cx1 = _job.clampX1, cy0 = _job.clampY0, cy1 = _job.clampY1;
    const size_t stride = static_cast<size_t>(_texWidth) * 4;
    const int64_t u0 = p.u(col, row), v0 = p.v(col, row);
    const int64_t du = p.dudx(), dv = p.dvdx();

    if (_job.padded) {
        // Clamping is the padded picture's border: sample it directly when
        // the run stays on it (it always does for pixels inside the quad,
        // save for rounding far out).
        const int64_t pu0 = u0 - (int64_t(cx0) - 1) * 65536, pv0 = v0 - (int64_t(cy0) - 1) * 65536;
        // Padded texel 1 holds texel clampX0, hence the shift by clampX0 - 1: with clampX0 = 4, u
        // = 4.25 becomes 1.25. Both ends of the run are checked below, which is enough because the
        // map is linear.
        const int64_t pu1 = pu0 + (n - 1) * du, pv1 = pv0 + (n - 1) * dv;
        if (pu0 >= 0 && pu0 <= _paddedMaxU && pu1 >= 0 && pu1 <= _paddedMaxU && pv0 >= 0 && pv0 <= _paddedMaxV &&
            pv1 >= 0 && pv1 <= _paddedMaxV) {
            // A negative step wraps when cast to unsigned, and adding it wraps back to the right
            // coordinate.
            pixel::sampleSlanted(out, _job.padded, _paddedStride,
                                 static_cast<uint32_t>(pu0), static_cast<uint32_t>(pv0), static_cast<uint32_t>(du),
                                 static_cast<uint32_t>(dv), n);
            return;
        }
    }
    // Samples whose four texels all lie inside the clamp rectangle need no
    // clamping: they are read as two adjacent pairs.
    int first = 0, last = n - 1;
    // The upper bound stops just short of texel clampX1, so the right neighbour x + 1 is still
    // inside. A rectangle one texel wide has no such samples, and all its pixels are clamped.
    const int64_t uLo = int64_t(cx0) << 16, uHi = (int64_t(cx1) << 16) - 1;
    const int64_t vLo = int64_t(cy0) << 16, vHi = (int64_t(cy1) << 16) - 1;
    const int64_t u1 = u0 + (n - 1) * du, v1 = v0 + (n - 1) * dv;
    // The maps are linear: when both ends are inside, so is everything between.
    if (!(u0 >= uLo && u0 <= uHi && u1 >= uLo && u1 <= uHi && v0 >= vLo && v0 <= vHi && v1 >= vLo && v1 <= vHi)) {
        // The second call narrows the result of the first, leaving the steps where both u and v
        // are inside.
        narrowRun(u0, du, uLo, uHi, n, &first, &last);
        narrowRun(v0, dv, vLo, vHi, n, &first, &last);
    }
    // One fixed form for an empty run: the first clamped loop then covers all n pixels, the count
    // is 0 and the last loop has nothing left.
    if (first > last)
        first = n, last = n - 1;

    auto clamped = [&](int i) {
        const int64_t u = u0 + i * du, v = v0 + i * dv;
        int64_t x0 = floorFixed(u), x1 = x0 + 1;
        int64_t y0 = floorFixed(v), y1 = y0 + 1;
        // Past an edge both neighbours become the edge texel, so the fraction no longer matters.
        // With a clamp of 4..11, u = 11.5 would read texels 11 and 12; it reads 11 twice.
        if (x0 < cx0) {
            x0 = x1 = cx0;
        } else if (x0 >= cx1) {
            x0 = x1 = cx1;
        }
        if (y0 < cy0) {
            y0 = y1 = cy0;
        } else if (y0 >= cy1) {
            y0 = y1 = cy1;
        }
        const uint8_t* r0 = _texels + static_cast<size_t>(y0) * stride;
        const uint8_t* r1 = _texels + static_cast<size_t>(y1) * stride;
        out[i] = pixel::bilinear(pixel::load(r0 + x0 * 4), pixel::load(r0 + x1 * 4), pixel::load(r1 + x0 * 4),
                                 pixel::load(r1 + x1 * 4), static_cast<uint32_t>(u >> 8) & 0xFF,
                                 static_cast<uint32_t>(v >> 8) & 0xFF);
    };
    // The run is filled in three parts: with n = 8 and an inner run of 2..5, pixels 0 and 1 are
    // clamped here, 2..5 are sampled without clamping, and 6 and 7 are clamped at the end.
    for (int i = 0; i < first && i < n; ++i)
        clamped(i);
    // Runs inside a picture below 32768 texels with modest steps fit the
    // 32-bit kernels; anything else takes the plain per-pixel loop.
    const int count = last - first + 1;
    // The limit is a step of 256 texels per pixel, in either direction.
    constexpr int64_t STEP_LIMIT = int64_t(1) << 24;
    const bool small = count > 0 && cx1 < 32768 && cy1 < 32768 && du > -STEP_LIMIT && du < STEP_LIMIT &&
                       dv > -STEP_LIMIT && dv < STEP_LIMIT;
    if (_axisAligned) {
        // One pair of texture rows for the whole run: blend them downwards
        // once per texel, then across once per pixel.
        const uint8_t* r0 = _texels + static_cast<size_t>(floorFixed(v0)) * stride;
        const uint8_t* r1 = r0 + stride;
        const uint32_t fy = static_cast<uint32_t>(v0 >> 8) & 0xFF;
        // A mirrored picture has a negative du, so the leftmost texel may belong to the last
        // pixel. The count includes the right neighbour of the rightmost sample: u from 3.5 to 6.5
        // needs texels 3..7, five in all.
        const int64_t uFirst = u0 + first * du, uLast = u0 + last * du;
        const int64_t xa = floorFixed(std::min(uFirst, uLast)), texels = floorFixed(std::max(uFirst, uLast)) + 2 - xa;
        if (small && texels <= COLUMNS) {
            // Rebased so that column 0 of the blended row is texel xa; without this the kernel
            // would index from the start of the texture row.
            const uint32_t uRel = static_cast<uint32_t>(uFirst - (xa << 16));
            if (du == 65536 && (uRel & 0xFFFF) == 0 && fy != 0) {
                // Unscaled on whole texels across: only the downward step.
                pixel::blendRows(reinterpret_cast<uint8_t*>(out + first), r0 + xa * 4, r1 + xa * 4, count, fy);
            } else {
                // A weight of 0 keeps the upper row as it is.
                uint32_t columns[COLUMNS];
                const uint8_t* cols = r0 + xa * 4;
                if (fy != 0) {
                    pixel::blendRows(reinterpret_cast<uint8_t*>(columns), r0 + xa * 4, r1 + xa * 4,
                                     static_cast<int>(texels), fy);
                    cols = reinterpret_cast<const uint8_t*>(columns);
                }
                pixel::lerpAcross(out + first, cols, uRel, static_cast<uint32_t>(du), count);
            }
        } else {
            // Also taken when a strongly shrunk picture spans more texels than the column buffer
            // holds; each pixel then blends only its own four.
            int64_t u = uFirst;
            for (int i = first; i <= last; ++i, u += du)
                out[i] = pixel::bilinearAt(r0 + floorFixed(u) * 4, r1 + floorFixed(u) * 4,
                                           static_cast<uint32_t>(u >> 8) & 0xFF, fy);
        }
    } else if (small) {
        pixel::sampleSlanted(out + first, _texels, stride, static_cast<uint32_t>(u0 + first * du),
                             static_cast<uint32_t>(v0 + first * dv), static_cast<uint32_t>(du),
                             static_cast<uint32_t>(dv), count);
    } else {
        int64_t u = u0 + first * du, v = v0 + first * dv;
        for (int i = first; i <= last; ++i, u += du, v += dv) {
            const uint8_t* p0 = _texels + static_cast<size_t>(floorFixed(v)) * stride + floorFixed(u) * 4;
            out[i] = pixel::bilinearAt(p0, p0 + stride, static_cast<uint32_t>(u >> 8) & 0xFF,
                                       static_cast<uint32_t>(v >> 8) & 0xFF);
        }
    }
    for (int i = std::max(first, last + 1); i < n; ++i)
        clamped(i);
}

void SpanPainter::applyColor(uint32_t* px, int n, int col, int row) const
{
    if (_job.perVertexColor) {
        const RasterPrimitive& p = *_job.primitive;
        int64_t c[4], step[4];
        for (int k = 0; k < 4; ++k) {
            // Half a unit is added once, so the later shift by 16 rounds to nearest: 127.5 gives
            // 128.
            c[k] = p.color(k, col, row) + 0x8000;
            step[k] = p.colorStep(k);
        }
        for (int i = 0; i < n; ++i) {
            uint32_t ch[4];
            for (int k = 0; k < 4; ++k) {
                // Interpolation can overshoot slightly at pixels on the rim, and a negative value
                // cast to unsigned would turn into a huge one, so the limits apply first.
                ch[k] = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(255, c[k] >> 16)));
                c[k] += step[k];
            }
            // Keep the colour premultiplied after rounding.
            for (int k = 0; k < 3; ++k)
                ch[k] = std::min(ch[k], ch[3]);
            px[i] = pixel::modulate(px[i], pixel::pack(ch[0], ch[1], ch[2], ch[3]));
        }
        return;
    }
    const uint32_t color = _job.color;
    // When all channels are equal, one factor scales every channel with the same bytes as the
    // channel-by-channel product.
    if (_greyColor)
        pixel::scaleSpan(px, n, color & 0xFF);
    else
        pixel::modulateSpan(px, n, color);
}

void SpanPainter::combine(uint8_t* dst, const uint8_t* src, int n, size_t stencilIndex) const
{
    // A null test means no clip applies, so whole spans can go to the kernels below. Otherwise
    // each pixel is compared on its own and blended alone.
    const uint8_t* test = _job.testMask ? _job.stencil + stencilIndex : nullptr;
    const uint8_t mask = _job.testMask, value = _job.testValue;
    switch (_mode) {
    case Mode::Stencil: {
        uint8_t* out = _job.stencilOut + stencilIndex;
        const uint8_t bit = _job.writeBit;
        // Without a branch per pixel, so the compiler can do many at once.
        const int threshold = _job.anyCoverage ? -1 : _job.thresholdByte;
        // Bits are only added, so overlapping quads join into one shape and other levels keep
        // theirs. A threshold of -1 lets even alpha 0 count.
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>(out[i] | (static_cast<int>(src[i * 4 + 3]) > threshold ? bit : 0));
        return;
    }
    case Mode::Normal:
        if (!test) {
            pixel::overSpan(dst, src, n);
            return;
        }
        for (int i = 0; i < n; ++i, dst += 4)
            if ((test[i] & mask) == value)
                pixel::overSpanPortable(dst, src + i * 4, 1);
        return;
    case Mode::Copy:
        if (!test) {
            std::memcpy(dst, src, static_cast<size_t>(n) * 4);
            return;
        }
        for (int i = 0; i < n; ++i, dst += 4)
            if ((test[i] & mask) == value)
                std::memcpy(dst, src + i * 4, 4);
        return;
    case Mode::Add:
    case Mode::AddAlpha: {
        // The two kernels share a signature, so one pair of loops serves both modes.
        const auto add = _mode == Mode::Add ? pixel::addSpan : pixel::addAlphaSpan;
        if (!test) {
            add(dst, src, n);
            return;
        }
        for (int i = 0; i < n; ++i, dst += 4)
            if ((test[i] & mask) == value)
                add(dst, src + i * 4, 1);
        return;
    }
    case Mode::Generic:
        // Works for any blend pair, since the factors are looked up per pixel instead of being
        // built into a kernel.
        for (int i = 0; i < n; ++i, dst += 4) {
            if (test && (test[i] & mask) != value)
                continue;
            pixel::store(dst, pixel::blend(_job.blend, pixel::load(src + i * 4), pixel::load(dst)));
        }
        return;
    }
}

}  // namespace kiln
