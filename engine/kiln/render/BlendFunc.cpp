/*
 * Defines the ready-made factor pairs and builds a pair from two numeric codes. Each code goes
 * through one lookup, and a failure of either replaces the whole pair, so a half-translated one
 * never gets out.
 */
#include "kiln/render/BlendFunc.h"

#include "kiln/base/Log.h"

namespace kiln {

const BlendFunc BlendFunc::NORMAL{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ERASE{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::COPY{BlendFactor::One, BlendFactor::Zero};
const BlendFunc BlendFunc::MASK{BlendFactor::Zero, BlendFactor::SrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
const BlendFunc BlendFunc::ADD{BlendFactor::One, BlendFactor::One};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};

namespace {
// Codes are matched one by one because they don't follow the enum's numbering: 0x306 is DstColor,
// whose enum value is 8. An unknown code leaves *out untouched.
bool factorFromCode(int code, BlendFactor* out)
{
    switch (code) {
    case 0: *out = BlendFactor::Zero; return true;
    case 1: *out = BlendFactor::One; return true;
    case 0x300: *out = BlendFactor::SrcColor; return true;
    case 0x301: *out = BlendFactor::OneMinusSrcColor; return true;
    case 0x302: *out = BlendFactor::SrcAlpha; return true;
    case 0x303: *out = BlendFactor::OneMinusSrcAlpha; return true;
    case 0x304: *out = BlendFactor::DstAlpha; return true;
    case 0x305: *out = BlendFactor::OneMinusDstAlpha; return true;
    case 0x306: *out = BlendFactor::DstColor; return true;
    case 0x307: *out = BlendFactor::OneMinusDstColor; return true;
    default: return false;
    }
}
}  // namespace

BlendFunc BlendFunc::fromCodes(int src, int dst)
{
    BlendFunc result;
    // Codes (0x302, 1) give the same pair as ADDITIVE; with (0x302, 7) the source factor is
    // already set, but is dropped for NORMAL.
    if (!factorFromCode(src, &result.src) || !factorFromCode(dst, &result.dst)) {
        log("unknown blend factors %d, %d; drawing normally", src, dst);
        return NORMAL;
    }
    return result;
}

}  // namespace kiln
