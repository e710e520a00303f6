#pragma once

#include <cstdint>
#include <string>

#include "Canvas.h"
#include "LabelPainter.h"
#include "ManifestEntry.h"

namespace assetgen {

// Draws one placeholder: the shape in its colour, the file name across the
// middle and, on pictures tall enough, the folder in smaller type below it.
class PlaceholderPainter {
 public:
  // Pictures whose shorter side is below this get no text: it would be
  // unreadable and only blur a small shape.
  static constexpr int kMinLabelSide = 24;

  explicit PlaceholderPainter(LabelPainter& labels) : labels_(labels) {}

  // name is the picture's path inside the asset folder (it picks the colour
  // unless one is given); the label shows its last part.
  void paint(Canvas& canvas, ManifestEntry::Shape shape, const std::string& name, bool hasColour,
             uint32_t colour);

 private:
  LabelPainter& labels_;
};

}  // namespace assetgen
