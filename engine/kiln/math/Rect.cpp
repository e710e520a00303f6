#include "kiln/math/Rect.h"

namespace kiln {
const Rect Rect::ZERO(0, 0, 0, 0);
}  // namespace kiln
