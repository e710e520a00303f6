/*
 * Paints a placeholder by filling the shape first and then fitting one or two lines of text inside
 * it. The order matters, since text only tints pixels already covered. The label painter is held
 * by reference and must outlive this object.
 */
#include "PlaceholderPainter.h"

#include <algorithm>

#include "NameColour.h"

namespace assetgen {

void PlaceholderPainter::paint(Canvas& canvas, ManifestEntry::Shape shape, const std::string& name,
                               bool hasColour, uint32_t colour) {
  const uint32_t fill = hasColour ? colour : NameColour::forName(name);
  canvas.fillShape(shape, fill);
  const int w = canvas.width();
  const int h = canvas.height();
  if (std::min(w, h) < kMinLabelSide || shape == ManifestEntry::Shape::Clear || (fill & 0xffu) == 0) {
    return;
  }

  const std::size_t slash = name.rfind('/');
  // "ui/buttons/ok.png" splits into "ok.png" and "ui/buttons/"; the folder keeps its slash.
  const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);

  // Keep the text inside the shape: an ellipse's inner box is about 70 % of
  // its bounding box, a rounded rectangle loses its corners.
  int marginX = std::max(2, w / 16);
  int marginY = std::max(2, h / 16);
  if (shape == ManifestEntry::Shape::Ellipse) {
    // A width of 200 gives margins of 30 and a box of 140. At 70 % on both axes the box's corners
    // still lie just inside the ellipse.
    marginX = w * 15 / 100;
    marginY = h * 15 / 100;
  }
  const int boxW = w - 2 * marginX;
  const int boxH = h - 2 * marginY;
  const uint32_t ink = NameColour::labelFor(fill);
  const bool twoLines = !folder.empty() && h >= 96 && w >= 96;
  if (twoLines) {
    // The folder line gets the remainder, so rounding loses no row: a boxH of 84 splits into 58
    // and 26.
    const int mainH = boxH * 70 / 100;
    // The result is ignored on purpose: text too long for even the smallest size is left out and
    // the shape stands alone.
    labels_.draw(canvas, file, marginX, marginY, boxW, mainH, std::max(12, h / 4), ink);
    labels_.draw(canvas, folder, marginX, marginY + mainH, boxW, boxH - mainH, std::max(8, h / 12), ink);
  } else {
    labels_.draw(canvas, file, marginX, marginY, boxW, boxH, std::max(8, h / 3), ink);
  }
}

}  // namespace assetgen
