#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// One line of the manifest, already checked. Which fields matter depends on
// the kind; the others keep their defaults.
struct ManifestEntry {
  enum class Kind { Picture, Sheet, Sound, Font };
  enum class Shape { Rect, Ellipse, Round, Clear, Frame };

  Kind kind = Kind::Picture;
  int line = 0;  // 1-based line in the manifest, for messages

  // Picture: path, width, height, shape, optional colour.
  // Sheet: path is the plist, imagePath the sheet picture, pattern/first/last
  // name the frames, width/height are one frame's size.
  // Sound, Font: path only.
  std::string path;
  int width = 0;
  int height = 0;
  Shape shape = Shape::Rect;
  bool hasColour = false;
  uint32_t colour = 0;  // 0xRRGGBBAA

  std::string imagePath;
  std::string pattern;
  int first = 0;
  int last = 0;
};

}  // namespace assetgen
