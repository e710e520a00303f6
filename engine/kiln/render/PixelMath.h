#pragma once
// Integer pixel arithmetic shared by the software back end. Pixels are
// 32-bit words holding the bytes R, G, B, A in memory order (so A is the top
// byte on the little-endian machines we build for). Two channels at a time
// are worked on in 16-bit lanes of a 32-bit word ("rb" = R and B, "ag" =
// G and A), which keeps every intermediate below 65536.
#include <cstdint>
#include <cstring>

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

}  // namespace pixel
}  // namespace kiln
