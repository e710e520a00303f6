#pragma once
// Whole-run forms of the per-pixel arithmetic in PixelMath.h, for the span
// painter's inner loops. Each SIMD form gives the very bytes of the portable
// one next to it, which is built from the per-pixel functions; only the
// order of work differs (a bilinear sample is "down each column, then
// across", so a run that shares its texture rows does the downward step once
// per texel instead of once per pixel).
//
// Texture coordinates here are 16.16 fixed point held in uint32_t: callers
// only pass runs whose samples are all inside the texture (non-negative,
// below 32768 texels), and the wrap-around of the unsigned steps past the
// end of a run is harmless.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kiln/render/PixelMath.h"

namespace kiln {
namespace pixel {

// out[k] = lerp(top[k], bottom[k], fy) for n texels: the downward step.
inline void blendRowsPortable(uint8_t* out, const uint8_t* top, const uint8_t* bottom, int n, uint32_t fy)
{
    for (int k = 0; k < n; ++k)
        store(out + 4 * k, lerp(load(top + 4 * k), load(bottom + 4 * k), fy));
}

// out[i] = lerp(cols[x], cols[x + 1], fx) for the samples u + i * du, with
// x = u >> 16 and fx = (u >> 8) & 255: the step across.
inline void lerpAcrossPortable(uint32_t* out, const uint8_t* cols, uint32_t u, uint32_t du, int n)
{
    for (int i = 0; i < n; ++i, u += du) {
        const uint8_t* p = cols + (u >> 16) * 4;
        out[i] = lerp(load(p), load(p + 4), (u >> 8) & 0xFF);
    }
}

// Full bilinear samples along a slanted line, all four texels inside.
inline void sampleSlantedPortable(uint32_t* out, const uint8_t* texels, size_t stride, uint32_t u, uint32_t v,
                                  uint32_t du, uint32_t dv, int n)
{
    for (int i = 0; i < n; ++i, u += du, v += dv)
        out[i] = bilinearAt(texels + (v >> 16) * stride + (u >> 16) * 4, texels + ((v >> 16) + 1) * stride + (u >> 16) * 4,
                            (u >> 8) & 0xFF, (v >> 8) & 0xFF);
}

// Every channel of px[0..n) times f / 255, rounded.
inline void scaleSpanPortable(uint32_t* px, int n, uint32_t f)
{
    for (int i = 0; i < n; ++i)
        px[i] = scale(px[i], f);
}
// px[0..n) multiplied channel by channel by `color`, each / 255, rounded.
inline void modulateSpanPortable(uint32_t* px, int n, uint32_t color)
{
    for (int i = 0; i < n; ++i)
        px[i] = modulate(px[i], color);
}

// The blends that add to the target, in place in dst for n pixels. The
// target's share is a whole 255 * d, so round((s * F + d * 255) / 255) is
// d + round(s * F / 255): they give the bytes of pixel::blend.
// (one, one): each channel summed, clamped.
inline void addSpanPortable(uint8_t* dst, const uint8_t* src, int n)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        const uint32_t s = load(src);
        if (s != 0)
            store(dst, addSaturated(load(dst), s));
    }
}
// (source alpha, one): the source scaled by its own alpha, then added.
inline void addAlphaSpanPortable(uint8_t* dst, const uint8_t* src, int n)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        const uint32_t s = load(src);
        if (alpha(s) != 0)
            store(dst, addSaturated(load(dst), scale(s, alpha(s))));
    }
}

// The source tinted by `color` (modulate), then blended onto dst: one pass
// for a tinted picture in place of modulateSpan and then the blend.
inline void tintOverSpanPortable(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4)
        store(dst, over(modulate(load(src), color), load(dst)));
}
inline void tintAddSpanPortable(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4)
        store(dst, addSaturated(load(dst), modulate(load(src), color)));
}
inline void tintAddAlphaSpanPortable(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        const uint32_t s = modulate(load(src), color);
        store(dst, addSaturated(load(dst), scale(s, alpha(s))));
    }
}

#if defined(KILN_PIXEL_SSE2)
namespace sse {
inline __m128i loadu(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline __m128i load8(const void* p) { return _mm_loadl_epi64(static_cast<const __m128i*>(p)); }
// (a * (256 - f) + b * f) >> 8 in 16-bit lanes. Worked as a * 256 +
// (b - a) * f, which wraps modulo 65536 on the way but ends on the same
// value, never above 65280: one multiply instead of two.
inline __m128i lerp16(__m128i a, __m128i b, __m128i f)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
}
// Four pixels a and b, lerped with the 16-bit weights fLo (first two) and fHi.
inline __m128i lerp4(__m128i a, __m128i b, __m128i fLo, __m128i fHi)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), fLo);
    const __m128i hi = lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), fHi);
    return _mm_packus_epi16(lo, hi);
}
// round(x * f / 255) in 16-bit lanes, exactly as mul255: with t = x * f +
// 128, (t + (t >> 8)) >> 8 equals (t * 257) >> 16 for every t below 65536.
inline __m128i mul255(__m128i x, __m128i f)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}
inline __m128i mul255x4(__m128i p, __m128i fLo, __m128i fHi)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(mul255(_mm_unpacklo_epi8(p, zero), fLo), mul255(_mm_unpackhi_epi8(p, zero), fHi));
}
// dst = f(dst, src) over n >= 4 pixels, four at a time. A last partial
// group is done as the four pixels that end the run, from the values they
// held before the run began, so that the pixels it shares with the group
// before it come out the same: no per-pixel tail, whose length the branch
// predictor cannot guess on short runs. src may be dst.
template <class F>
inline void byFours(uint8_t* dst, const uint8_t* src, int n, F f)
{
    const int end = 4 * (n - 4);
    const __m128i endDst = loadu(dst + end), endSrc = loadu(src + end);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), f(loadu(dst + 4 * i), loadu(src + 4 * i)));
    if (i < n)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + end), f(endDst, endSrc));
}
// Each pixel's alpha, twice in the 16-bit lanes of its channels: the
// weights of the lower two pixels and of the upper two.
inline void alphaLanes(__m128i s, __m128i* lo, __m128i* hi)
{
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    *lo = _mm_unpacklo_epi32(a2, a2);
    *hi = _mm_unpackhi_epi32(a2, a2);
}
// Premultiplied over for four pixels, as overSpan without its shortcuts
// (an opaque source gives s, a clear one d: the same bytes).
inline __m128i over4(__m128i s, __m128i d)
{
    __m128i lo, hi;
    alphaLanes(s, &lo, &hi);
    const __m128i v255 = _mm_set1_epi16(255);
    return _mm_adds_epu8(s, mul255x4(d, _mm_sub_epi16(v255, lo), _mm_sub_epi16(v255, hi)));
}
// (source alpha, one) for four pixels.
inline __m128i addAlpha4(__m128i s, __m128i d)
{
    __m128i lo, hi;
    alphaLanes(s, &lo, &hi);
    return _mm_adds_epu8(d, mul255x4(s, lo, hi));
}
// The colour's channels in 16-bit lanes, for tinting with mul255x4.
inline __m128i colorLanes(uint32_t color)
{
    return _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128());
}
}  // namespace sse

inline void blendRows(uint8_t* out, const uint8_t* top, const uint8_t* bottom, int n, uint32_t fy)
{
    const __m128i f = _mm_set1_epi16(static_cast<short>(fy));
    int k = 0;
    for (; k + 4 <= n; k += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k),
                         sse::lerp4(sse::loadu(top + 4 * k), sse::loadu(bottom + 4 * k), f, f));
    blendRowsPortable(out + 4 * k, top + 4 * k, bottom + 4 * k, n - k, fy);
}

inline void lerpAcross(uint32_t* out, const uint8_t* cols, uint32_t u, uint32_t du, int n)
{
    int i = 0;
    if (du == 65536) {
        // Unscaled: one fraction for the whole run, neighbours read in rows.
        const uint32_t fx = (u >> 8) & 0xFF;
        const uint8_t* p = cols + (u >> 16) * 4;
        if (fx == 0) {
            std::memcpy(out, p, static_cast<size_t>(n) * 4);
            return;
        }
        const __m128i f = _mm_set1_epi16(static_cast<short>(fx));
        for (; i + 4 <= n; i += 4, p += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sse::lerp4(sse::loadu(p), sse::loadu(p + 4), f, f));
        lerpAcrossPortable(out + i, cols, u + static_cast<uint32_t>(i) * du, du, n - i);
        return;
    }
    __m128i uv = _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u + du), static_cast<int>(u + 2 * du),
                                static_cast<int>(u + 3 * du));
    const __m128i step = _mm_set1_epi32(static_cast<int>(4 * du)), mask = _mm_set1_epi32(0xFF);
    for (; i + 4 <= n; i += 4) {
        const __m128i p0 = sse::load8(cols + (u >> 16) * 4);
        const __m128i p1 = sse::load8(cols + ((u + du) >> 16) * 4);
        const __m128i p2 = sse::load8(cols + ((u + 2 * du) >> 16) * 4);
        const __m128i p3 = sse::load8(cols + ((u + 3 * du) >> 16) * 4);
        u += 4 * du;
        const __m128i q01 = _mm_unpacklo_epi32(p0, p1), q23 = _mm_unpacklo_epi32(p2, p3);  // L L R R
        __m128i f = _mm_and_si128(_mm_srli_epi32(uv, 8), mask);
        f = _mm_or_si128(f, _mm_slli_epi32(f, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         sse::lerp4(_mm_unpacklo_epi64(q01, q23), _mm_unpackhi_epi64(q01, q23),
                                    _mm_unpacklo_epi32(f, f), _mm_unpackhi_epi32(f, f)));
        uv = _mm_add_epi32(uv, step);
    }
    lerpAcrossPortable(out + i, cols, u, du, n - i);
}

namespace sse {
// Two bilinear samples from their texels: top holds the upper left and
// right texels of the first sample, then of the second; bottom the lower
// ones; uv holds u, u', v, v'. Down each column, then across.
inline __m128i lerpPair(__m128i top, __m128i bottom, __m128i uv)
{
    const __m128i mask = _mm_set1_epi32(0xFF), zero = _mm_setzero_si128();
    __m128i f = _mm_and_si128(_mm_srli_epi32(uv, 8), mask);  // fx, fx', fy, fy'
    f = _mm_or_si128(f, _mm_slli_epi32(f, 16));
    const __m128i colP = lerp16(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), _mm_shuffle_epi32(f, 0xAA));
    const __m128i colQ = lerp16(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), _mm_shuffle_epi32(f, 0xFF));
    const __m128i across = lerp16(_mm_unpacklo_epi64(colP, colQ), _mm_unpackhi_epi64(colP, colQ), _mm_shuffle_epi32(f, 0x50));
    return _mm_packus_epi16(across, across);
}
// Two samples at (u, v) and (u1, v1), all four texels of each inside: each
// texel pair is read at once.
inline __m128i samplePair(const uint8_t* texels, size_t stride, uint32_t u, uint32_t v, uint32_t u1, uint32_t v1,
                          __m128i uv)
{
    const uint8_t* p = texels + (v >> 16) * stride + (u >> 16) * 4;
    const uint8_t* q = texels + (v1 >> 16) * stride + (u1 >> 16) * 4;
    return lerpPair(_mm_unpacklo_epi64(load8(p), load8(q)), _mm_unpacklo_epi64(load8(p + stride), load8(q + stride)),
                    uv);
}
inline __m128i uvPair(uint32_t u, uint32_t v, uint32_t u1, uint32_t v1)
{
    return _mm_setr_epi32(static_cast<int>(u), static_cast<int>(u1), static_cast<int>(v), static_cast<int>(v1));
}
}  // namespace sse

inline void sampleSlanted(uint32_t* out, const uint8_t* texels, size_t stride, uint32_t u, uint32_t v, uint32_t du,
                          uint32_t dv, int n)
{
    if (n < 2) {
        sampleSlantedPortable(out, texels, stride, u, v, du, dv, n);
        return;
    }
    // Two samples a step; an odd run ends with the last two again (the one
    // before the end is written twice, with the same bytes).
    const uint32_t u0 = u, v0 = v;
    __m128i uv = sse::uvPair(u, v, u + du, v + dv);
    const __m128i step = _mm_setr_epi32(static_cast<int>(2 * du), static_cast<int>(2 * du), static_cast<int>(2 * dv),
                                        static_cast<int>(2 * dv));
    int i = 0;
    for (; i + 2 <= n; i += 2, u += 2 * du, v += 2 * dv, uv = _mm_add_epi32(uv, step))
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), sse::samplePair(texels, stride, u, v, u + du, v + dv, uv));
    if (i < n) {
        const uint32_t ue = u0 + static_cast<uint32_t>(n - 2) * du, ve = v0 + static_cast<uint32_t>(n - 2) * dv;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n - 2),
                         sse::samplePair(texels, stride, ue, ve, ue + du, ve + dv, sse::uvPair(ue, ve, ue + du, ve + dv)));
    }
}

inline void scaleSpan(uint32_t* px, int n, uint32_t f)
{
    if (n < 4) {
        scaleSpanPortable(px, n, f);
        return;
    }
    const __m128i f16 = _mm_set1_epi16(static_cast<short>(f));
    uint8_t* p = reinterpret_cast<uint8_t*>(px);
    sse::byFours(p, p, n, [f16](__m128i d, __m128i) { return sse::mul255x4(d, f16, f16); });
}

inline void modulateSpan(uint32_t* px, int n, uint32_t color)
{
    if (n < 4) {
        modulateSpanPortable(px, n, color);
        return;
    }
    const __m128i c = sse::colorLanes(color);
    uint8_t* p = reinterpret_cast<uint8_t*>(px);
    sse::byFours(p, p, n, [c](__m128i d, __m128i) { return sse::mul255x4(d, c, c); });
}

inline void addSpan(uint8_t* dst, const uint8_t* src, int n)
{
    if (n < 4) {
        addSpanPortable(dst, src, n);
        return;
    }
    sse::byFours(dst, src, n, [](__m128i d, __m128i s) { return _mm_adds_epu8(d, s); });
}

inline void addAlphaSpan(uint8_t* dst, const uint8_t* src, int n)
{
    if (n < 4) {
        addAlphaSpanPortable(dst, src, n);
        return;
    }
    sse::byFours(dst, src, n, [](__m128i d, __m128i s) { return sse::addAlpha4(s, d); });
}

inline void tintOverSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    if (n < 4) {
        tintOverSpanPortable(dst, src, n, color);
        return;
    }
    const __m128i c = sse::colorLanes(color);
    sse::byFours(dst, src, n, [c](__m128i d, __m128i s) { return sse::over4(sse::mul255x4(s, c, c), d); });
}

inline void tintAddSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    if (n < 4) {
        tintAddSpanPortable(dst, src, n, color);
        return;
    }
    const __m128i c = sse::colorLanes(color);
    sse::byFours(dst, src, n, [c](__m128i d, __m128i s) { return _mm_adds_epu8(d, sse::mul255x4(s, c, c)); });
}

inline void tintAddAlphaSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    if (n < 4) {
        tintAddAlphaSpanPortable(dst, src, n, color);
        return;
    }
    const __m128i c = sse::colorLanes(color);
    sse::byFours(dst, src, n, [c](__m128i d, __m128i s) { return sse::addAlpha4(sse::mul255x4(s, c, c), d); });
}
#else
inline void blendRows(uint8_t* out, const uint8_t* top, const uint8_t* bottom, int n, uint32_t fy)
{
    blendRowsPortable(out, top, bottom, n, fy);
}
inline void lerpAcross(uint32_t* out, const uint8_t* cols, uint32_t u, uint32_t du, int n)
{
    lerpAcrossPortable(out, cols, u, du, n);
}
inline void sampleSlanted(uint32_t* out, const uint8_t* texels, size_t stride, uint32_t u, uint32_t v, uint32_t du,
                          uint32_t dv, int n)
{
    sampleSlantedPortable(out, texels, stride, u, v, du, dv, n);
}
inline void scaleSpan(uint32_t* px, int n, uint32_t f) { scaleSpanPortable(px, n, f); }
inline void modulateSpan(uint32_t* px, int n, uint32_t color) { modulateSpanPortable(px, n, color); }
inline void addSpan(uint8_t* dst, const uint8_t* src, int n) { addSpanPortable(dst, src, n); }
inline void addAlphaSpan(uint8_t* dst, const uint8_t* src, int n) { addAlphaSpanPortable(dst, src, n); }
inline void tintOverSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    tintOverSpanPortable(dst, src, n, color);
}
inline void tintAddSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    tintAddSpanPortable(dst, src, n, color);
}
inline void tintAddAlphaSpan(uint8_t* dst, const uint8_t* src, int n, uint32_t color)
{
    tintAddAlphaSpanPortable(dst, src, n, color);
}
#endif

}  // namespace pixel
}  // namespace kiln
