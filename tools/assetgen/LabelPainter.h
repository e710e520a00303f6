#pragma once

#include <cstdint>
#include <string>

#include "Canvas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace assetgen {

// Writes one line of text onto a canvas with FreeType, as large as fits a box.
// Text only tints pixels the shape already covers (Canvas::blendOpaque), so
// the alpha of a placeholder stays exactly its shape's.
class LabelPainter {
 public:
  explicit LabelPainter(const std::string& fontPath);
  ~LabelPainter();
  LabelPainter(const LabelPainter&) = delete;
  LabelPainter& operator=(const LabelPainter&) = delete;

  bool ok() const { return face_ != nullptr; }

  // Centres the text in the box [x, x + w) × [y, y + h), at most maxPixels
  // high. Returns false when even the smallest size does not fit.
  bool draw(Canvas& canvas, const std::string& text, int x, int y, int w, int h, int maxPixels,
            uint32_t rgb);

 private:
  struct Metrics {
    int width = 0;
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
  };
  Metrics measure(const std::string& text, int pixels);

  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

}  // namespace assetgen
