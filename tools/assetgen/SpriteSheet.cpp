/*
 * Places the frames of one sheet on a grid and writes the property list describing them. The
 * constructor fixes all positions once, so a picture painted from frames() matches the rectangles
 * that plist() prints. It relies on the manifest's checks: at least one frame, and a pattern that
 * expands.
 */
#include "SpriteSheet.h"

#include <sstream>

#include "Manifest.h"

namespace assetgen {
namespace {

std::string size(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

std::string rect(int x, int y, int w, int h) {
  return "{{" + std::to_string(x) + "," + std::to_string(y) + "}," + size(w, h) + "}";
}

// Names come from the manifest, and these three characters would otherwise be read as markup.
// Quotes need no escape, because the names appear only as element text.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

SpriteSheet::SpriteSheet(const ManifestEntry& entry)
    : frameWidth_(entry.width), frameHeight_(entry.height) {
  const int count = entry.last - entry.first + 1;
  int columns = 1;
  while (columns * columns < count) ++columns;
  // Rounds up so that a part-filled last row still counts. Five frames give 3 columns and (5 + 2)
  // / 3 = 2 rows, with one cell left empty.
  const int rows = (count + columns - 1) / columns;
  width_ = columns * frameWidth_;
  height_ = rows * frameHeight_;
  for (int i = 0; i < count; ++i) {
    Frame frame;
    Manifest::formatFrameName(entry.pattern, entry.first + i, frame.name);
    // With 3 columns, frame index 4 lands in column 1 of row 1.
    frame.x = (i % columns) * frameWidth_;
    frame.y = (i / columns) * frameHeight_;
    frames_.push_back(frame);
  }
}

std::string SpriteSheet::plist(const std::string& imageName) const {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<plist version=\"1.0\">\n<dict>\n"
      << "  <key>frames</key>\n  <dict>\n";
  for (const Frame& f : frames_) {
    // Frames are stored whole and upright, so offset is zero and sourceColorRect covers the full
    // source size.
    out << "    <key>" << escape(f.name) << "</key>\n    <dict>\n"
        << "      <key>frame</key><string>" << rect(f.x, f.y, frameWidth_, frameHeight_) << "</string>\n"
        << "      <key>offset</key><string>{0,0}</string>\n"
        << "      <key>rotated</key><false/>\n"
        << "      <key>sourceColorRect</key><string>" << rect(0, 0, frameWidth_, frameHeight_)
        << "</string>\n"
        << "      <key>sourceSize</key><string>" << size(frameWidth_, frameHeight_) << "</string>\n"
        << "    </dict>\n";
  }
  out << "  </dict>\n"
      << "  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>2</integer>\n"
      << "    <key>realTextureFileName</key><string>" << escape(imageName) << "</string>\n"
      << "    <key>size</key><string>" << size(width_, height_) << "</string>\n"
      << "    <key>textureFileName</key><string>" << escape(imageName) << "</string>\n"
      << "  </dict>\n"
      << "</dict>\n</plist>\n";
  return out.str();
}

// From "ui/a.plist", "ui/a.png" becomes "a.png". Both paths are expected in the form the manifest
// accepts, without "." or ".." parts.
std::string SpriteSheet::relativeTo(const std::string& plistPath, const std::string& imagePath) {
  const std::size_t slash = plistPath.rfind('/');
  if (slash == std::string::npos) return imagePath;
  const std::string folder = plistPath.substr(0, slash + 1);
  // The folder keeps its trailing slash, so "ui/" does not match "ui2/a.png".
  if (imagePath.compare(0, folder.size(), folder) == 0) return imagePath.substr(folder.size());
  // Elsewhere: climb out of the plist's folder first.
  std::string up;
  for (char c : folder) {
    // One step up per folder level: from "ui/x/a.plist", "img/a.png" becomes "../../img/a.png". A
    // partly shared folder is not shortened, so "ui/b.png" becomes "../../ui/b.png".
    if (c == '/') up += "../";
  }
  return up + imagePath;
}

}  // namespace assetgen
