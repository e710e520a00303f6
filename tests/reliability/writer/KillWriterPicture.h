#pragma once
#include <cstdint>
#include <vector>

// The pixels of a snapshot the kill writer saves, so that a reader can tell
// a whole picture from a part of one or from another write's.
class KillWriterPicture {
public:
    static std::vector<uint8_t> pixels(int width, int height, int pattern)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        uint8_t* p = rgba.data();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                *p++ = static_cast<uint8_t>(x * 3 + pattern);
                *p++ = static_cast<uint8_t>(y * 5 + pattern * 7);
                *p++ = static_cast<uint8_t>((x ^ y) + pattern);
                *p++ = static_cast<uint8_t>(255 - ((x + y) & 63));
            }
        return rgba;
    }
};
