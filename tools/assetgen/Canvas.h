#pragma once

#include <cstdint>
#include <vector>

#include "ManifestEntry.h"

namespace assetgen {

// An RGBA picture with straight (not premultiplied) alpha, row 0 at the top.
// Shapes are hard-edged: every pixel is either the fill colour or fully
// transparent, decided at the pixel's centre with integer arithmetic, so the
// output never depends on floating-point details.
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Fills the shape over the whole canvas with colour 0xRRGGBBAA.
  void fillShape(ManifestEntry::Shape shape, uint32_t colour);
  // Fills the rectangle [x, x + w) × [y, y + h) (clipped to the canvas).
  void fillRect(int x, int y, int w, int h, uint32_t colour);

  // Mixes colour 0xRRGGBB into the pixel by coverage (0 to 255) and keeps its
  // alpha, so text never changes which pixels are transparent.
  void blendOpaque(int x, int y, uint32_t rgb, int coverage);

  // Copies src into this canvas with its top-left corner at (x, y).
  void blit(const Canvas& src, int x, int y);

  bool isCovered(int x, int y) const;
  uint8_t* at(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

 private:
  bool inside(ManifestEntry::Shape shape, int x, int y) const;
  void put(int x, int y, uint32_t colour);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace assetgen
