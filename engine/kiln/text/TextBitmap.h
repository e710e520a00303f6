#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

// 8-bit coverage of drawn text, row 0 at the top, width × height bytes.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

}  // namespace kiln
