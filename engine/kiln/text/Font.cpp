/*
 * Opens font files through FreeType and renders their glyphs to grey coverage on first use,
 * keeping each result for later calls. The load function yields either a fully set up font or
 * null. Vertical metrics are rounded to whole pixels at once, while advances and kerning stay in
 * 26.6 units, 64 to a pixel, so that callers can sum them before rounding.
 */
#include "kiln/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace kiln {

std::shared_ptr<Font> Font::load(const std::shared_ptr<FT_LibraryRec_>& library,
                                 const std::string& path, float pixelSize)
{
    if (!library || path.empty() || !(pixelSize > 0))
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), 0, &face) != 0)
        return nullptr;
    // At 72 dpi a point is one pixel, so 12.5 pixels are passed as 800.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    // A face without outlines (bitmap-only) or without a Unicode map is of no
    // use for labels; treat it like a broken file.
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Char_Size(face, 0, size, 72, 72) != 0) {
        // No Font owns the face yet, so it has to be closed here.
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_library = library;
    font->_face = face;
    font->_path = path;
    font->_pixelSize = pixelSize;
    const FT_Size_Metrics& m = face->size->metrics;
    // Ascender and descender round up, the line height to the nearest pixel: 700 gives 11, -180
    // gives 3 and 900 gives 14.
    font->_ascender = static_cast<int>((m.ascender + 63) >> 6);
    font->_descender = static_cast<int>((-m.descender + 63) >> 6);
    font->_lineHeight = static_cast<int>((m.height + 32) >> 6);
    if (font->_lineHeight <= 0)
        font->_lineHeight = font->_ascender + font->_descender;
    font->_hasKerning = FT_HAS_KERNING(face);
    return font;
}

Font::~Font()
{
    // The members are destroyed after this body, so the library is still held while the face
    // closes.
    if (_face)
        FT_Done_Face(_face);
}

unsigned Font::getGlyphIndex(char32_t codepoint) const
{
    return FT_Get_Char_Index(_face, codepoint);
}

int Font::getKerning(unsigned left, unsigned right) const
{
    // Index 0 is the missing glyph, and also what a line passes as left before its first glyph.
    if (!_hasKerning || left == 0 || right == 0)
        return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(_face, left, right, FT_KERNING_DEFAULT, &delta) != 0)
        return 0;
    return static_cast<int>(delta.x);
}

const Font::Glyph& Font::getGlyph(unsigned index)
{
    auto found = _glyphs.find(index);
    if (found != _glyphs.end())
        return found->second;
    // Inserted before loading, so a glyph that fails stays cached as blank and is not tried again.
    // Later insertions do not move map elements, so returned references stay valid.
    Glyph& glyph = _glyphs[index];
    // Outlines only, so the coverage is always 8-bit grey.
    if (FT_Load_Glyph(_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return glyph;
    FT_GlyphSlot slot = _face->glyph;
    // Set before rendering, so a glyph that cannot be drawn still moves the pen.
    glyph.advance = static_cast<int>(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
        slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    const int pitch = std::abs(bitmap.pitch);
    for (int row = 0; row < glyph.rows; ++row) {
        // A negative pitch means the rows are stored bottom first.
        const int source = bitmap.pitch >= 0 ? row : glyph.rows - 1 - row;
        // Copies width bytes, not pitch, which leaves out any row padding.
        std::memcpy(&glyph.coverage[static_cast<size_t>(row) * glyph.width],
                    bitmap.buffer + static_cast<ptrdiff_t>(source) * pitch,
                    static_cast<size_t>(glyph.width));
    }
    return glyph;
}

}  // namespace kiln
