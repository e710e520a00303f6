// Picture decoding from memory, as the texture cache and the embedded
// pictures of particle files call it. Built twice: fuzz_png starts from PNG
// seeds, fuzz_jpeg from JPEG ones (a mutation may turn either into
// anything). A decoded picture has the size it claims and fits the limits;
// a small one saved by our PNG writer reads back bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzEnvironment.h"
#include "kiln/image/Image.h"
#include "kiln/image/PngWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using fuzz::FuzzEnvironment;
    kiln::Image image;
    if (!image.initWithImageData(data, size)) {
        if (!image.isEmpty() || image.getDataLen() != 0)
            FuzzEnvironment::fail("a failed decode left pixels behind");
        return 0;
    }
    const uint64_t w = static_cast<uint64_t>(image.getWidth()), h = static_cast<uint64_t>(image.getHeight());
    if (!kiln::Image::isSizeAllowed(w, h) || image.getDataLen() != w * h * 4)
        FuzzEnvironment::fail("a decoded picture does not have the size it claims");
    if (w * h > 64 * 64)
        return 0;
    const std::vector<uint8_t> png = kiln::PngWriter::encode(image.getData(), image.getWidth(), image.getHeight(), true);
    kiln::Image back;
    if (!back.initWithImageData(png.data(), png.size()) || back.getWidth() != image.getWidth() ||
        back.getHeight() != image.getHeight() || std::memcmp(back.getData(), image.getData(), image.getDataLen()) != 0)
        FuzzEnvironment::fail("a picture saved by the PNG writer does not read back bit for bit");
    return 0;
}
