#pragma once

#include <cstdint>
#include <string>

namespace assetgen {

// The colour a placeholder gets from its name: a hash of the name picks hue,
// saturation and brightness, so neighbouring pictures differ at a glance and
// every run gives the same colour.
class NameColour {
 public:
  // 0xRRGGBBAA with alpha 255.
  static uint32_t forName(const std::string& name);
  // A text colour (0xRRGGBB) that reads well on fill 0xRRGGBBAA.
  static uint32_t labelFor(uint32_t fill);
};

}  // namespace assetgen
