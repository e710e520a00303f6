#include "kiln/math/Size.h"

namespace kiln {
const Size Size::ZERO(0, 0);
}  // namespace kiln
