#pragma once

#include <string>
#include <vector>

#include "ManifestEntry.h"

namespace assetgen {

// Lays out the numbered frames of a "sheet" line on a grid (as square as
// possible, row by row from the top left) and writes the sheet's property
// list: a "frames" dictionary of frame rectangles and a "metadata" dictionary
// naming the picture, as docs/asset-manifest.md describes.
class SpriteSheet {
 public:
  struct Frame {
    std::string name;
    int x = 0;
    int y = 0;
  };

  explicit SpriteSheet(const ManifestEntry& entry);

  const std::vector<Frame>& frames() const { return frames_; }
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The property list; imageName is the picture's path relative to the plist.
  std::string plist(const std::string& imageName) const;

  // The picture's path as seen from the plist's folder.
  static std::string relativeTo(const std::string& plistPath, const std::string& imagePath);

 private:
  std::vector<Frame> frames_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace assetgen
