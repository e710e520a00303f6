/*
 * Decodes one input and stops the run when the resulting picture contradicts itself or does not
 * survive being saved and read again.
 */
#include "ImageChecks.h"

#include <cstring>
#include <vector>

#include "kiln/image/Image.h"
#include "kiln/image/PngWriter.h"

namespace fuzz {

void ImageChecks::decodeAndCheck(const uint8_t* data, size_t size)
{
    kiln::Image image;
    if (!image.initWithImageData(data, size)) {
        if (!image.isEmpty() || image.getDataLen() != 0)
            FuzzEnvironment::fail("a failed decode left pixels behind");
        return;
    }
    const uint64_t w = static_cast<uint64_t>(image.getWidth()), h = static_cast<uint64_t>(image.getHeight());
    // Four bytes a pixel: 3 x 2 needs 24. The sides were widened to 64 bits so that the product is
    // not computed in int.
    if (!kiln::Image::isSizeAllowed(w, h) || image.getDataLen() != w * h * 4)
        FuzzEnvironment::fail("a decoded picture does not have the size it claims");
    // Limits the area, not the sides: 128 x 32 goes on, 65 x 64 stops here.
    if (w * h > 64 * 64)
        return;
    const std::vector<uint8_t> png = kiln::PngWriter::encode(image.getData(), image.getWidth(), image.getHeight(), true);
    kiln::Image back;
    if (!back.initWithImageData(png.data(), png.size()) || back.getWidth() != image.getWidth() ||
        back.getHeight() != image.getHeight() ||
        std::memcmp(back.getData(), image.getData(), image.getDataLen()) != 0)
        FuzzEnvironment::fail("a picture saved by the PNG writer does not read back bit for bit");
}

}  // namespace fuzz
