#pragma once

#include <string>

#include "Canvas.h"

namespace assetgen {

// Saves a canvas as PNG (RGBA, 8 bits) or as baseline JPEG (alpha dropped
// onto black). Neither file carries a time stamp, so equal canvases give
// equal bytes.
class ImageWriter {
 public:
  static bool writePng(const Canvas& canvas, const std::string& path, std::string& error);
  static bool writeJpeg(const Canvas& canvas, const std::string& path, std::string& error);
  // Picks the format by the file name: ".jpg" or ".jpeg" give JPEG, all else PNG.
  static bool write(const Canvas& canvas, const std::string& path, std::string& error);
};

}  // namespace assetgen
