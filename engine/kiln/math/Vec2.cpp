/*
 * Defines the shared vectors; the anchors are fractions of a size.
 */
#include "kiln/math/Vec2.h"

namespace kiln {
const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
}  // namespace kiln
