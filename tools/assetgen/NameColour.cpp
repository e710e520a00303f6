/*
 * Derives an opaque fill colour from a name and picks dark or light ink to go on a given fill.
 * Everything is integer arithmetic without stored state, so the same name gives the same colour on
 * each run and platform.
 */
#include "NameColour.h"

namespace assetgen {
namespace {

// 32-bit FNV-1a; the multiplication is meant to wrap. Reading bytes as unsigned keeps the hash
// independent of whether char is signed.
uint32_t fnv1a(const std::string& text) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Integer HSV to RGB: hue 0-359, saturation and value 0-255.
uint32_t hsvToRgb(int hue, int sat, int val) {
  const int sector = hue / 60;
  // Divided by 59, the largest remainder, so rest reaches the full 255. Hue 90 lies in sector 1
  // with rest 30 * 255 / 59 = 129; at full saturation and value that gives 126, 255, 0.
  const int rest = (hue % 60) * 255 / 59;  // 0..255 through the sector
  const int p = val * (255 - sat) / 255;
  const int q = val * (255 - sat * rest / 255) / 255;
  const int t = val * (255 - sat * (255 - rest) / 255) / 255;
  int r = val, g = t, b = p;
  switch (sector) {
    case 0: r = val; g = t; b = p; break;
    case 1: r = q; g = val; b = p; break;
    case 2: r = p; g = val; b = t; break;
    case 3: r = p; g = q; b = val; break;
    case 4: r = t; g = p; b = val; break;
    default: r = val; g = p; b = q; break;
  }
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

}  // namespace

uint32_t NameColour::forName(const std::string& name) {
  const uint32_t hash = fnv1a(name);
  const int hue = static_cast<int>(hash % 360u);
  // The shifts let saturation (110 to 209) and value (150 to 239) vary apart from the hue.
  const int sat = 110 + static_cast<int>((hash >> 9) % 100u);  // clearly coloured, never grey
  const int val = 150 + static_cast<int>((hash >> 17) % 90u);  // never near black
  return (hsvToRgb(hue, sat, val) << 8) | 0xffu;
}

uint32_t NameColour::labelFor(uint32_t fill) {
  const int r = static_cast<int>((fill >> 24) & 0xff);
  const int g = static_cast<int>((fill >> 16) & 0xff);
  const int b = static_cast<int>((fill >> 8) & 0xff);
  // The weights add up to 1000, so luma stays within 0 to 255. Yellow gives 225 and gets dark ink,
  // blue gives 29 and gets white. Alpha plays no part.
  const int luma = (299 * r + 587 * g + 114 * b) / 1000;
  return luma > 150 ? 0x202020u : 0xffffffu;
}

}  // namespace assetgen
