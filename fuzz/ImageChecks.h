#pragma once
#include <cstddef>
#include <cstdint>

#include "FuzzEnvironment.h"

namespace fuzz {

class ImageChecks {
public:
    // Image::initWithImageData, then: a decoded picture has the size it
    // claims and fits the limits; a small one saved by our PNG writer reads
    // back bit for bit.
    static void decodeAndCheck(const uint8_t* data, size_t size);
};

}  // namespace fuzz
