#pragma once
#include "kiln/math/Color.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// One corner of a drawn quad.
struct QuadVertex {
    // In the target's pixels: origin at its lower-left corner, y up.
    Vec2 position;
    // In the texture's pixels: origin at the top-left of its first row, y
    // down (the way sheet rectangles are measured). Unused for solid quads.
    Vec2 texCoord;
    // Straight colour and opacity; the renderer premultiplies it. The
    // texture's pixels are multiplied by it (white, 255 = unchanged); a solid
    // quad is filled with it.
    Color4B color = Color4B(255, 255, 255, 255);
};

}  // namespace kiln
