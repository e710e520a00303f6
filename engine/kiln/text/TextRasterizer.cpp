/*
 * Composes the glyphs of a layout into one coverage bitmap, taking each glyph's pixels from the
 * layout's own font, since glyph indices mean nothing in another face. Without a font the result
 * is a blank bitmap of the box size.
 */
#include "kiln/text/TextRasterizer.h"

#include <algorithm>

namespace kiln {

TextBitmap TextRasterizer::render(const TextLayout& layout)
{
    TextBitmap bitmap;
    bitmap.width = std::max(0, layout.getWidth());
    bitmap.height = std::max(0, layout.getHeight());
    bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
    Font* font = layout.getFont().get();
    if (!font)
        return bitmap;
    for (const TextLayout::PlacedGlyph& placed : layout.getGlyphs()) {
        const Font::Glyph& glyph = font->getGlyph(placed.index);
        if (!glyph.hasInk())
            continue;
        const int x0 = placed.x + glyph.left;
        // top counts upwards from the baseline while rows count downwards, hence the subtraction.
        const int y0 = placed.baseline - glyph.top;
        // The ranges are in glyph columns and rows: with x0 = -3 drawing starts at column 3, and
        // with x0 = 95 in a 100 pixel bitmap it stops before column 5.
        const int colFrom = std::max(0, -x0);
        const int colTo = std::min(glyph.width, bitmap.width - x0);
        const int rowFrom = std::max(0, -y0);
        const int rowTo = std::min(glyph.rows, bitmap.height - y0);
        for (int row = rowFrom; row < rowTo; ++row) {
            const uint8_t* source = &glyph.coverage[static_cast<size_t>(row) * glyph.width];
            uint8_t* target = &bitmap.alpha[static_cast<size_t>(y0 + row) * bitmap.width + x0];
            for (int col = colFrom; col < colTo; ++col)
                target[col] = std::max(target[col], source[col]);
        }
    }
    return bitmap;
}

}  // namespace kiln
