#pragma once
#include <cstdint>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"

namespace kiln {

// A copy of a texture's rectangle with its edge texels repeated once all
// around it: a bilinear sample up to a texel outside the rectangle reads
// what clamping to the rectangle would give, with no test. Small turned
// pictures (particles) are sampled from it. The copy of the last rectangle
// asked for is kept while its texture is unchanged, so the many quads of a
// particle system copy their picture once.
class PaddedPicture {
public:
    // Rectangles of up to this many texels, border included, are copied.
    static constexpr int MAX_TEXELS = 66 * 66;

    // Texels [x0, x1] x [y0, y1] of `texture` (inclusive, inside it) with
    // their border: (x1 - x0 + 3) texels a row, the texel (x, y) of the
    // texture at (x - x0 + 1, y - y0 + 1). Null when the rectangle is too big.
    const uint8_t* get(const RefPtr<Texture2D>& texture, int x0, int y0, int x1, int y1);
    // Lets go of the texture (the copy is made again when next asked for).
    void release();

private:
    std::vector<uint8_t> _texels;
    RefPtr<Texture2D> _texture;  // held, so the pointer cannot be reused
    uint32_t _version = 0;
    int _x0 = 0, _y0 = 0, _x1 = -1, _y1 = -1;
};

}  // namespace kiln
