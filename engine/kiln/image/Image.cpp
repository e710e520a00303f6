#include "kiln/image/Image.h"

#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "kiln/base/Log.h"
#include "kiln/platform/FileUtils.h"

namespace kiln {
namespace {

constexpr size_t kMaxSide = 1 << 15;  // refuse absurd sizes from a broken header

struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    bool truncated;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    log("JPEG decoding failed: %s", message);
    longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

// libjpeg only warns about a file that ends early and fills the rest with
// grey; for us a truncated file is broken.
void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrorManager*>(cinfo->err)->truncated = true;
}

bool hasPrefix(const uint8_t* data, size_t length, const uint8_t* prefix, size_t n)
{
    return length >= n && std::memcmp(data, prefix, n) == 0;
}

// Returns false when libjpeg gave up. Kept free of objects with destructors
// because an error leaves through longjmp.
bool runJpegDecoder(jpeg_decompress_struct* cinfo, JpegErrorManager* err, const uint8_t* data, size_t length,
                    std::vector<uint8_t>* out, int* width, int* height)
{
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(cinfo, TRUE);
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_width == 0 || cinfo->output_height == 0 || cinfo->output_width > kMaxSide ||
        cinfo->output_height > kMaxSide || cinfo->output_components != 4) {
        log("JPEG decoding failed: unsupported size or layout");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *width = static_cast<int>(cinfo->output_width);
    *height = static_cast<int>(cinfo->output_height);
    out->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 4, 0);
    const size_t stride = static_cast<size_t>(*width) * 4;
    while (cinfo->output_scanline < cinfo->output_height && !err->truncated) {
        JSAMPROW row = out->data() + cinfo->output_scanline * stride;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    if (!err->truncated)
        jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    if (err->truncated) {
        log("JPEG decoding failed: the file ends early");
        return false;
    }
    return true;
}

}  // namespace

void Image::reset()
{
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = _height = 0;
    _hasAlpha = false;
}

bool Image::initWithImageFile(const std::string& fullPath)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        reset();
        log("Image: cannot open \"%s\"", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Image: cannot decode \"%s\"", fullPath.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length)
{
    reset();
    static const uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static const uint8_t jpegSignature[] = {0xff, 0xd8, 0xff};
    if (!data || length == 0) {
        log("Image: no data");
        return false;
    }
    bool ok = false;
    if (hasPrefix(data, length, pngSignature, sizeof pngSignature))
        ok = decodePNG(data, length);
    else if (hasPrefix(data, length, jpegSignature, sizeof jpegSignature))
        ok = decodeJPEG(data, length);
    else
        log("Image: unknown picture format");
    if (!ok)
        reset();
    return ok;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height)
{
    reset();
    if (!rgba || width <= 0 || height <= 0 || static_cast<size_t>(width) > kMaxSide ||
        static_cast<size_t>(height) > kMaxSide) {
        log("Image: bad raw data (%d x %d)", width, height);
        return false;
    }
    _pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    _width = width;
    _height = height;
    _hasAlpha = true;
    return true;
}

bool Image::decodePNG(const uint8_t* data, size_t length)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        log("PNG decoding failed: %s", image.message);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        log("PNG decoding failed: unsupported size %u x %u", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        log("PNG decoding failed: %s", image.message);
        png_image_free(&image);
        return false;
    }
    _pixels = std::move(pixels);
    _width = static_cast<int>(image.width);
    _height = static_cast<int>(image.height);
    _hasAlpha = alpha;
    return true;
}

bool Image::decodeJPEG(const uint8_t* data, size_t length)
{
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    std::memset(&err, 0, sizeof err);
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegErrorExit;
    err.base.emit_message = jpegEmitMessage;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (!runJpegDecoder(&cinfo, &err, data, length, &pixels, &width, &height))
        return false;
    _pixels = std::move(pixels);
    _width = width;
    _height = height;
    _hasAlpha = false;
    return true;
}

bool Image::saveToPNG(const std::string& fullPath, bool withAlpha) const
{
    if (isEmpty()) {
        log("Image: nothing to save to \"%s\"", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> rgb;
    const uint8_t* buffer = _pixels.data();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;
    if (!withAlpha) {
        rgb.resize(static_cast<size_t>(_width) * _height * 3);
        for (size_t i = 0, n = static_cast<size_t>(_width) * _height; i < n; ++i)
            std::memcpy(&rgb[i * 3], &_pixels[i * 4], 3);
        buffer = rgb.data();
        image.format = PNG_FORMAT_RGB;
    }
    // A temporary beside the target, so the rename stays on one file system,
    // of the kind the next start sweeps away when a kill leaves one.
    const std::string temporary = FileUtils::createTemporaryFor(fullPath);
    if (temporary.empty())
        return false;
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, buffer, 0, nullptr)) {
        log("Image: cannot write \"%s\": %s", fullPath.c_str(), image.message);
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        log("Image: cannot move the new picture to \"%s\"", fullPath.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace kiln
