/*
 * Keeps a copy of a picture's pixels with colour premultiplied by alpha. Both inits check their
 * input and end in updateWithData, which does the copying and raises the version on each call,
 * even one that empties the texture.
 */
#include "kiln/image/Texture2D.h"

#include <cstring>

#include "kiln/base/Log.h"
#include "kiln/image/Image.h"

namespace kiln {
namespace {
// Computes a * b / 255, rounded, without a division: 200 and 128 give t = 25728, then (25728 +
// 100) >> 8 = 100.
inline uint8_t mul255(unsigned a, unsigned b)
{
    unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}
}  // namespace

bool Texture2D::initWithImage(const Image* image)
{
    if (!image || image->isEmpty()) {
        log("Texture2D: no picture to make a texture of");
        return false;
    }
    return initWithData(image->getData(), image->getWidth(), image->getHeight(), false);
}

bool Texture2D::initWithData(const uint8_t* rgba, int width, int height, bool premultiplied)
{
    // Null pixels are accepted when a side is 0, and the result is an empty texture.
    if (width < 0 || height < 0 || (!rgba && width > 0 && height > 0)) {
        log("Texture2D: bad pixel data (%d x %d)", width, height);
        return false;
    }
    updateWithData(rgba, width, height, premultiplied);
    return true;
}

void Texture2D::updateWithData(const uint8_t* rgba, int width, int height, bool premultiplied)
{
    ++_version;
    if (width <= 0 || height <= 0 || !rgba) {
        _pixels.clear();
        _width = _height = 0;
        return;
    }
    _width = width;
    _height = height;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    _pixels.resize(n);
    // Data already premultiplied is copied as it is; multiplying again would darken translucent
    // pixels.
    if (premultiplied) {
        std::memcpy(_pixels.data(), rgba, n);
        return;
    }
    for (size_t i = 0; i < n; i += 4) {
        const unsigned a = rgba[i + 3];
        _pixels[i] = mul255(rgba[i], a);
        _pixels[i + 1] = mul255(rgba[i + 1], a);
        _pixels[i + 2] = mul255(rgba[i + 2], a);
        _pixels[i + 3] = static_cast<uint8_t>(a);
    }
}

}  // namespace kiln
