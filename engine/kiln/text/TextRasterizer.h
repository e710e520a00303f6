#pragma once
#include "kiln/text/TextBitmap.h"
#include "kiln/text/TextLayout.h"

namespace kiln {

// Draws a laid-out text into a coverage bitmap of the layout's size. Glyphs
// that reach past the box are clipped; where glyphs overlap the stronger
// coverage wins, so the result does not depend on drawing order.
class TextRasterizer {
public:
    static TextBitmap render(const TextLayout& layout);
};

}  // namespace kiln
