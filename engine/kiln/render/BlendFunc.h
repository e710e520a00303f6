#pragma once
#include <cstdint>

namespace kiln {

// How a drawn (source) pixel is combined with the target's (destination):
// result = source * src + destination * dst, per channel, alpha included,
// clamped to full. Colours are premultiplied by alpha on both sides.
enum class BlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr BlendFunc() = default;
    constexpr BlendFunc(BlendFactor s, BlendFactor d) : src(s), dst(d) {}
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // The factors by their usual numeric codes (0 zero, 1 one, 0x300 source
    // colour ... 0x307 one minus destination colour), as particle files
    // store them. An unknown code is logged and the pair falls back to NORMAL.
    static BlendFunc fromCodes(int src, int dst);

    // Premultiplied "over": (one, one minus source alpha).
    static const BlendFunc NORMAL;
    // Cuts holes: (zero, one minus source alpha).
    static const BlendFunc ERASE;
    // Replaces the target: (one, zero).
    static const BlendFunc COPY;
    // Keeps the target where the source is opaque: (zero, source alpha).
    static const BlendFunc MASK;
    // Glow for particles: (source alpha, one).
    static const BlendFunc ADDITIVE;
    // (one, one).
    static const BlendFunc ADD;
    // Straight-alpha "over": (source alpha, one minus source alpha).
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
};

}  // namespace kiln
