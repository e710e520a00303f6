#pragma once
#include <cstdint>
#include <vector>

#include "kiln/base/Ref.h"
#include "kiln/math/Size.h"

namespace kiln {

class Image;

// A picture ready for drawing: RGBA, one byte per channel, premultiplied
// alpha, kept in memory where the software renderer samples it. Row 0 is the
// first row of the source (the top of a decoded picture). One pixel is one
// point, so the content size equals the pixel size.
//
// A 0 x 0 texture is valid and draws nothing.
class Texture2D : public Ref {
public:
    Texture2D() = default;

    // Premultiplies the image's straight alpha.
    bool initWithImage(const Image* image);
    // width * height * 4 bytes of RGBA; `premultiplied` tells whether the
    // colour is already multiplied by alpha (otherwise it is done here).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    // Replaces the pixels (same rules as initWithData), for textures whose
    // content is drawn by us, such as an off-screen target's.
    void updateWithData(const uint8_t* rgba, int width, int height, bool premultiplied);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(_width), static_cast<float>(_height)); }
    Size getContentSize() const { return getContentSizeInPixels(); }
    // Always true: the pixels are stored premultiplied whatever the source.
    bool hasPremultipliedAlpha() const { return true; }
    const uint8_t* getData() const { return _pixels.data(); }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    // Counts every change of the pixels.
    uint32_t getVersion() const { return _version; }

private:
    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    uint32_t _version = 0;
};

}  // namespace kiln
