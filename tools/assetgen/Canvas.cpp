/*
 * Draws flat shapes, rectangles, copied pictures and text coverage into one RGBA byte buffer.
 * fillShape asks `inside` about each pixel and writes the result through put, whereas blendOpaque
 * mixes into what is already there and so has to come after the shape. Neither put nor at checks
 * its coordinates: callers clip or test them first.
 */
#include "Canvas.h"

#include <algorithm>

namespace assetgen {
namespace {

// Coordinates below are doubled so that pixel centres (x + 0.5) are integers:
// the centre of pixel x is 2x + 1, the picture spans 0 to 2w.

bool insideEllipse(int64_t cx2, int64_t cy2, int64_t w, int64_t h) {
  // ((cx2 - w) / w)^2 + ((cy2 - h) / h)^2 <= 1, multiplied out.
  const int64_t dx = cx2 - w;
  const int64_t dy = cy2 - h;
  // In a 4 by 4 picture the corner pixel has dx = dy = -3, and 288 > 256 leaves it out; its
  // neighbour with dx = -1 gives 160 and is in.
  return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

// Measures how far the point lies beyond the corner centres; along a straight edge one distance is
// 0, so the test passes there. At 16 by 16 the doubled radius is 8: pixel (0, 0) gives 49 + 49 >
// 64 and is out, pixel (1, 1) gives 25 + 25 and is in.
bool insideRounded(int64_t cx2, int64_t cy2, int64_t w, int64_t h) {
  // Corner radius: a quarter of the shorter side, at least one pixel.
  const int64_t r2 = std::max<int64_t>(2, std::min(w, h) / 2);  // doubled radius
  const int64_t left = r2;
  const int64_t right = 2 * w - r2;
  const int64_t bottom = 2 * h - r2;
  const int64_t top = r2;
  int64_t dx = 0;
  int64_t dy = 0;
  if (cx2 < left) dx = left - cx2;
  if (cx2 > right) dx = cx2 - right;
  if (cy2 < top) dy = top - cy2;
  if (cy2 > bottom) dy = cy2 - bottom;
  return dx * dx + dy * dy <= r2 * r2;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

bool Canvas::inside(ManifestEntry::Shape shape, int x, int y) const {
  using Shape = ManifestEntry::Shape;
  const int64_t cx2 = 2 * static_cast<int64_t>(x) + 1;
  const int64_t cy2 = 2 * static_cast<int64_t>(y) + 1;
  switch (shape) {
    case Shape::Rect:
      return true;
    case Shape::Clear:
      return false;
    case Shape::Ellipse:
      return insideEllipse(cx2, cy2, width_, height_);
    case Shape::Round:
      return insideRounded(cx2, cy2, width_, height_);
    case Shape::Frame: {
      // A shorter side of 320 gives a border of 20; below 48 the minimum of 2 applies.
      const int border = std::max(2, std::min(width_, height_) / 16);
      return x < border || y < border || x >= width_ - border || y >= height_ - border;
    }
  }
  return false;
}

void Canvas::put(int x, int y, uint32_t colour) {
  uint8_t* p = at(x, y);
  p[0] = static_cast<uint8_t>(colour >> 24);
  p[1] = static_cast<uint8_t>(colour >> 16);
  p[2] = static_cast<uint8_t>(colour >> 8);
  p[3] = static_cast<uint8_t>(colour);
  // Transparent pixels have one form, all zeros, whatever colour was asked for.
  if (p[3] == 0) p[0] = p[1] = p[2] = 0;
}

void Canvas::fillShape(ManifestEntry::Shape shape, uint32_t colour) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Pixels outside the shape are cleared, so earlier drawing does not survive.
      put(x, y, inside(shape, x, y) ? colour : 0u);
    }
  }
}

void Canvas::fillRect(int x, int y, int w, int h, uint32_t colour) {
  // Clips by moving the edges: x = -3 with w = 5 fills columns 0 and 1. A rectangle wholly outside
  // leaves the loops empty.
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width_, x + w);
  const int y1 = std::min(height_, y + h);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) put(px, py, colour);
  }
}

void Canvas::blit(const Canvas& src, int x, int y) {
  for (int sy = 0; sy < src.height(); ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= height_) continue;
    for (int sx = 0; sx < src.width(); ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= width_) continue;
      const std::size_t from = (static_cast<std::size_t>(sy) * src.width() + sx) * 4;
      uint8_t* to = at(dx, dy);
      // Replaces all four channels without blending, so transparent source pixels erase what was
      // here.
      for (int i = 0; i < 4; ++i) to[i] = src.pixels()[from + i];
    }
  }
}

bool Canvas::isCovered(int x, int y) const {
  // Off the canvas counts as not covered, which also keeps blendOpaque from reaching outside the
  // buffer.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] != 0;
}

void Canvas::blendOpaque(int x, int y, uint32_t rgb, int coverage) {
  if (coverage <= 0 || !isCovered(x, y)) return;
  coverage = std::min(coverage, 255);
  uint8_t* p = at(x, y);
  const int src[3] = {static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                      static_cast<int>(rgb & 0xff)};
  for (int i = 0; i < 3; ++i) {
    // Adding 127 rounds to the nearest value: 0 mixed with 200 at coverage 127 is 99.6 and becomes
    // 100.
    p[i] = static_cast<uint8_t>((p[i] * (255 - coverage) + src[i] * coverage + 127) / 255);
  }
}

}  // namespace assetgen
