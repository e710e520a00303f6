/*
 * Builds a bordered copy of a texture rectangle and hands out the same buffer again while texture,
 * version and rectangle all match. The returned pointer belongs to this object and holds good
 * until a later get() rebuilds the copy.
 */
#include "kiln/render/PaddedPicture.h"

#include <algorithm>
#include <cstring>

namespace kiln {

const uint8_t* PaddedPicture::get(const RefPtr<Texture2D>& texture, int x0, int y0, int x1, int y1)
{
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The limit counts the border: 64 x 64 makes 66 * 66 and just fits.
    if (!texture || w <= 0 || h <= 0 || (w + 2) * (h + 2) > MAX_TEXELS)
        return nullptr;
    if (texture == _texture && texture->getVersion() == _version && x0 == _x0 && y0 == _y0 && x1 == _x1 &&
        y1 == _y1)
        return _texels.data();
    const uint8_t* source = texture->getData();
    const size_t stride = static_cast<size_t>(texture->getPixelsWide()) * 4;
    const size_t rowBytes = static_cast<size_t>(w + 2) * 4;
    _texels.resize(rowBytes * static_cast<size_t>(h + 2));
    uint8_t* out = _texels.data();
    for (int y = -1; y <= h; ++y, out += rowBytes) {
        // Clamping y repeats the first row at y = -1 and the last at y = h.
        const uint8_t* row = source + static_cast<size_t>(std::max(y0, std::min(y1, y0 + y))) * stride +
                             static_cast<size_t>(x0) * 4;
        std::memcpy(out, row, 4);
        std::memcpy(out + 4, row, static_cast<size_t>(w) * 4);
        std::memcpy(out + rowBytes - 4, row + static_cast<size_t>(w - 1) * 4, 4);
    }
    _texture = texture;
    _version = texture->getVersion();
    _x0 = x0, _y0 = y0, _x1 = x1, _y1 = y1;
    return _texels.data();
}

// With no texture held the match in get() fails, so the leftover texels aren't served again.
void PaddedPicture::release() { _texture.reset(); }

}  // namespace kiln
