#pragma once
// Integer pixel arithmetic shared by the software back end. Pixels are
// 32-bit words holding the bytes R, G, B, A in memory order (so A is the top
// byte on the little-endian machines we build for). Two channels at a time
// are worked on in 16-bit lanes of a 32-bit word ("rb" = R and B, "ag" =
// G and A), which keeps every intermediate below 65536.
#include <cstdint>
#include <cstring>

#include "kiln/render/BlendFunc.h"

// KILN_PORTABLE_PIXELS builds the portable forms even where SSE2 is there,
// to check that both give the same pictures.
#if defined(__SSE2__) && !defined(KILN_PORTABLE_PIXELS)
#define KILN_PIXEL_SSE2 1
#include <emmintrin.h>
#endif

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the software renderer assumes little-endian pixel words"
#endif

namespace kiln {
namespace pixel {

constexpr uint32_t LANES = 0x00FF00FFu;

inline uint32_t load(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
inline uint32_t alpha(uint32_t p) { return p >> 24; }
inline uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | (g << 8) | (b << 16) | (a << 24); }

// round(a * b / 255) for bytes a and b, exactly.
inline uint32_t mul255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
// round(t / 255) for any t up to 2 * 255 * 255.
inline uint32_t div255(uint32_t t) { return (t + 127) / 255; }

// Two lanes each multiplied by f (0..255) and divided by 255, rounded.
inline uint32_t lanesMul255(uint32_t lanes, uint32_t f)
{
    uint32_t t = lanes * f + 0x00800080u;
    return ((t + ((t >> 8) & LANES)) >> 8) & LANES;
}
// Every channel of p times f / 255, rounded.
inline uint32_t scale(uint32_t p, uint32_t f)
{
    return lanesMul255(p & LANES, f) | (lanesMul255((p >> 8) & LANES, f) << 8);
}
// Lanes of up to 510 clamped to 255.
inline uint32_t lanesSaturate(uint32_t lanes)
{
    lanes |= ((lanes >> 8) & 0x00010001u) * 0xFFu;
    return lanes & LANES;
}
// Premultiplied over, clamped per channel: s + d * (255 - alpha(s)) / 255.
inline uint32_t over(uint32_t s, uint32_t d)
{
    const uint32_t ia = 255 - alpha(s);
    uint32_t rb = (s & LANES) + lanesMul255(d & LANES, ia);
    uint32_t ag = ((s >> 8) & LANES) + lanesMul255((d >> 8) & LANES, ia);
    return lanesSaturate(rb) | (lanesSaturate(ag) << 8);
}
// a * (256 - f) + b * f, divided by 256 (f is 0..255), for two lanes.
inline uint32_t lanesLerp(uint32_t a, uint32_t b, uint32_t f)
{
    return ((a * (256 - f) + b * f) >> 8) & LANES;
}
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f)
{
    return lanesLerp(a & LANES, b & LANES, f) | (lanesLerp((a >> 8) & LANES, (b >> 8) & LANES, f) << 8);
}
// Channel-by-channel product of two premultiplied pixels, each / 255.
inline uint32_t modulate(uint32_t p, uint32_t t)
{
    return pack(mul255(p & 0xFF, t & 0xFF), mul255((p >> 8) & 0xFF, (t >> 8) & 0xFF),
                mul255((p >> 16) & 0xFF, (t >> 16) & 0xFF), mul255(p >> 24, t >> 24));
}

// The blend factor f for one channel: s and d are that channel of the
// source and destination, sa and da their alphas.
inline uint32_t blendFactor(BlendFactor f, uint32_t s, uint32_t sa, uint32_t d, uint32_t da)
{
    switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SrcColor: return s;
    case BlendFactor::OneMinusSrcColor: return 255 - s;
    case BlendFactor::SrcAlpha: return sa;
    case BlendFactor::OneMinusSrcAlpha: return 255 - sa;
    case BlendFactor::DstAlpha: return da;
    case BlendFactor::OneMinusDstAlpha: return 255 - da;
    case BlendFactor::DstColor: return d;
    case BlendFactor::OneMinusDstColor: return 255 - d;
    }
    return 0;
}
// Any pair of factors, channel by channel: round((s * F_src + d * F_dst) /
// 255), clamped to 255. The faster forms of single pairs give these bytes.
inline uint32_t blend(const BlendFunc& f, uint32_t s, uint32_t d)
{
    const uint32_t sa = s >> 24, da = d >> 24;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        const uint32_t t = sc * blendFactor(f.src, sc, sa, dc, da) + dc * blendFactor(f.dst, sc, sa, dc, da);
        const uint32_t c = div255(t);
        out |= (c < 255 ? c : 255) << shift;
    }
    return out;
}
// Each channel of a and b added, clamped to 255.
inline uint32_t addSaturated(uint32_t a, uint32_t b)
{
    return lanesSaturate((a & LANES) + (b & LANES)) | (lanesSaturate(((a >> 8) & LANES) + ((b >> 8) & LANES)) << 8);
}

// Bilinear sample of the texels tl, tr (upper row) and bl, br (lower row)
// with weights fx, fy of 256: first down each column, then across, each
// step truncated. The SIMD form below gives the same bytes.
inline uint32_t bilinearPortable(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy)
{
    return lerp(lerp(tl, bl, fy), lerp(tr, br, fy), fx);
}

// src over dst for n pixels, in place in dst.
inline void overSpanPortable(uint8_t* dst, const uint8_t* src, int n)
{
    for (int i = 0; i < n; ++i, dst += 4, src += 4) {
        const uint32_t s = load(src), a = alpha(s);
        if (a == 255)
            store(dst, s);
        else if (s != 0)
            store(dst, over(s, load(dst)));
    }
}

#if defined(KILN_PIXEL_SSE2)
// top and bottom hold two texels each (left, right) in their low 8 bytes.
inline uint32_t bilinearPairs(__m128i top, __m128i bottom, uint32_t fx, uint32_t fy)
{
    const __m128i zero = _mm_setzero_si128();
    top = _mm_unpacklo_epi8(top, zero);
    bottom = _mm_unpacklo_epi8(bottom, zero);
    const __m128i column = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - fy))),
                      _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(fy)))),
        8);
    __m128i w = _mm_cvtsi32_si128(static_cast<int>((256 - fx) | (fx << 16)));
    w = _mm_unpacklo_epi16(w, w);
    w = _mm_unpacklo_epi32(w, w);  // 256 - fx four times, then fx four times
    const __m128i m = _mm_mullo_epi16(column, w);
    const __m128i across = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(across, across)));
}
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy)
{
    return bilinearPairs(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(tl)), _mm_cvtsi32_si128(static_cast<int>(tr))),
                         _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(bl)), _mm_cvtsi32_si128(static_cast<int>(br))),
                         fx, fy);
}
// The four texels around a sample whose left neighbours are at p0 (upper
// row) and p1 (lower row).
inline uint32_t bilinearAt(const uint8_t* p0, const uint8_t* p1, uint32_t fx, uint32_t fy)
{
    return bilinearPairs(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)), fx, fy);
}

inline void overSpan(uint8_t* dst, const uint8_t* src, int n)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i v255 = _mm_set1_epi16(255), v128 = _mm_set1_epi16(128), v257 = _mm_set1_epi16(257);
    int i = 0;
    for (; i + 4 <= n; i += 4, dst += 16, src += 16) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) {
            // Clear pixels come in stretches (the empty middle of a frame):
            // skip the ones that follow twelve at a time.
            while (i + 16 <= n) {
                const __m128i* next = reinterpret_cast<const __m128i*>(src + 16);
                const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(next), _mm_loadu_si128(next + 1)),
                                                 _mm_loadu_si128(next + 2));
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) != 0xFFFF)
                    break;
                i += 12, dst += 48, src += 48;
            }
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i iaLo = _mm_sub_epi16(v255, _mm_unpacklo_epi32(a2, a2));
        const __m128i iaHi = _mm_sub_epi16(v255, _mm_unpackhi_epi32(a2, a2));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), iaLo), v128);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iaHi), v128);
        // (t + (t >> 8)) >> 8 is (t * 257) >> 16 for every t below 65536.
        lo = _mm_mulhi_epu16(lo, v257);
        hi = _mm_mulhi_epu16(hi, v257);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
    overSpanPortable(dst, src, n - i);
}
#else
inline uint32_t bilinear(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t fx, uint32_t fy)
{
    return bilinearPortable(tl, tr, bl, br, fx, fy);
}
inline uint32_t bilinearAt(const uint8_t* p0, const uint8_t* p1, uint32_t fx, uint32_t fy)
{
    return bilinearPortable(load(p0), load(p0 + 4), load(p1), load(p1 + 4), fx, fy);
}
inline void overSpan(uint8_t* dst, const uint8_t* src, int n) { overSpanPortable(dst, src, n); }
#endif

}  // namespace pixel
}  // namespace kiln
