#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/base/Ref.h"

namespace kiln {

// A decoded picture: RGBA, one byte per channel, straight (not premultiplied)
// alpha, row 0 at the top. Pictures without alpha get alpha 255.
//
//   Image* image = new Image();
//   if (image->initWithImageFile(path)) { ... }
//   image->release();
//
// Every init answers false and logs the reason for a missing, truncated or
// broken file; the image is then empty (0 x 0).
class Image : public Ref {
public:
    // Pictures larger than these are refused from their header alone, before
    // anything is allocated for their pixels: more than 8192 pixels on a
    // side, or more than 32 Mi pixels (a 128 MiB RGBA buffer) in all. The
    // game's full-screen backgrounds are 640 x 960.
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr uint64_t kMaxPixels = uint64_t{1} << 25;
    static bool isSizeAllowed(uint64_t width, uint64_t height)
    {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
    }

    Image() = default;

    // PNG or JPEG, told apart by their signature. A file larger than
    // ReadLimits::kMaxFileBytes is refused unread.
    bool initWithImageFile(const std::string& fullPath);
    bool initWithImageData(const uint8_t* data, size_t length);
    // Copies width * height * 4 bytes of straight RGBA, row 0 at the top.
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width * height * 4 bytes; empty when the image is empty.
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    size_t getDataLen() const { return _pixels.size(); }
    bool isEmpty() const { return _width == 0 || _height == 0; }
    // Whether the source had an alpha channel (JPEG has none).
    bool hasAlpha() const { return _hasAlpha; }
    // The pixel at column x, row y (row 0 at the top), as R, G, B, A bytes.
    const uint8_t* pixelAt(int x, int y) const { return _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4; }

    // Writes a PNG (RGBA, or RGB when withAlpha is false) through PngWriter,
    // fast enough for a snapshot during play. The file is first written
    // beside its final name and then renamed over it, so a failed or
    // interrupted save never leaves half a picture behind.
    bool saveToPNG(const std::string& fullPath, bool withAlpha = true) const;

private:
    bool decodePNG(const uint8_t* data, size_t length);
    bool decodeJPEG(const uint8_t* data, size_t length);
    void reset();

    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    bool _hasAlpha = false;
};

}  // namespace kiln
