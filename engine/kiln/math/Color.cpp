/*
 * Defines the shared colours; constexpr constructors make them ready before any dynamic
 * initialisation runs.
 */
#include "kiln/math/Color.h"

namespace kiln {
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::TRANSPARENT(0, 0, 0, 0);
}  // namespace kiln
