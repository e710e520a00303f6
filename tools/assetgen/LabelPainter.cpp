/*
 * Draws one line of text by finding the largest pixel size that fits a box and blending FreeType's
 * glyph bitmaps onto the canvas. The open face is shared state: measuring sets its current size,
 * and rendering uses whatever size was set last. Each byte of the text is looked up as one
 * character code.
 */
#include "LabelPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace assetgen {
namespace {
constexpr int kSmallestPixels = 6;
}

LabelPainter::LabelPainter(const std::string& fontPath) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  // Both ok() and the destructor test face_, so a failed open has to leave it null.
  if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) face_ = nullptr;
}

LabelPainter::~LabelPainter() {
  // The face goes first, because closing the library also frees the faces opened from it.
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

// Needs an open face, and leaves it set to the given size. FreeType reports 26.6 fixed point, so
// shifting by 6 gives whole pixels.
LabelPainter::Metrics LabelPainter::measure(const std::string& text, int pixels) {
  Metrics m;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
  m.ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
  // FreeType's descender is negative, and the shift rounds downwards: -200 becomes -4, so the
  // descent is 4.
  m.descent = static_cast<int>(-(face_->size->metrics.descender >> 6));
  int pen = 0;
  int right = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) continue;
    const FT_GlyphSlot g = face_->glyph;
    // Right edge of the ink, with the glyph width rounded up: 130 / 64 gives 3 pixels. A last
    // glyph reaching past its advance thus still counts towards the width.
    right = std::max(right, pen + static_cast<int>(g->metrics.horiBearingX >> 6) +
                                static_cast<int>((g->metrics.width + 63) >> 6));
    pen += static_cast<int>(g->advance.x >> 6);
  }
  m.width = std::max(pen, right);
  return m;
}

bool LabelPainter::draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h,
                        int maxPixels, uint32_t rgb) {
  if (!ok() || text.empty() || w <= 0 || h <= 0) return false;
  // Largest size that fits: text width and line height both grow with the
  // size, so a binary search finds it.
  int lo = kSmallestPixels;
  // Never below lo, so a maxPixels under 6 still tries size 6.
  int hi = std::max(lo, std::min(maxPixels, h));
  auto fits = [&](int px) {
    const Metrics m = measure(text, px);
    return m.width <= w && m.ascent + m.descent <= h;
  };
  if (!fits(lo)) return false;
  while (lo < hi) {
    // Rounds up so that lo = mid always moves on. With lo 6 and hi 7, rounding down would try 6
    // forever.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // The last size tried may have been one that failed, so this sets the face back to lo before
  // rendering.
  const Metrics m = measure(text, lo);
  int pen = x + (w - m.width) / 2;
  const int baseline = y + (h - (m.ascent + m.descent)) / 2 + m.ascent;
  for (unsigned char c : text) {
    // Skips the same characters as measure, so the centring still holds.
    if (FT_Load_Char(face_, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face_->glyph;
    const FT_Bitmap& bmp = g->bitmap;
    const int left = pen + g->bitmap_left;
    // bitmap_top counts upwards from the baseline, while canvas rows count downwards.
    const int top = baseline - g->bitmap_top;
    for (unsigned row = 0; row < bmp.rows; ++row) {
      for (unsigned col = 0; col < bmp.width; ++col) {
        // One coverage byte per pixel. Rows are pitch bytes apart, which may be more than the
        // width.
        const int coverage = bmp.buffer[static_cast<int>(row) * bmp.pitch + static_cast<int>(col)];
        canvas.blendOpaque(left + static_cast<int>(col), top + static_cast<int>(row), rgb, coverage);
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return true;
}

}  // namespace assetgen
