/*
 * Turns PNG or JPEG bytes, or raw RGBA, into the pixel buffer of an Image, and writes that buffer
 * back out as a PNG. Loading a file reads its bytes and passes them to the in-memory init, which
 * picks a decoder by the leading bytes. Both decoders check the declared size, decode into a local
 * buffer and move it into the members as their last step, so a failed decode never leaves a
 * partial picture.
 */
#include "kiln/image/Image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "kiln/base/Log.h"
#include "kiln/image/PngWriter.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/ReadLimits.h"

namespace kiln {
namespace {

// libjpeg only hands back a pointer to `base`, and the callbacks cast it to the whole struct, so
// `base` has to stay the first member.
struct JpegErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    bool truncated;
};

// libjpeg expects this callback never to return. The message is formatted while cinfo is still
// intact, then control jumps back to the setjmp in runJpegDecoder.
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
    // Negative levels are warnings, the others trace messages. Replacing the default callback also
    // keeps all of these off stderr.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrorManager*>(cinfo->err)->truncated = true;
}

// Reads four bytes, highest first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. Widening to uint32_t
// before the shift keeps a first byte of 128 or more out of the sign bit of an int.
uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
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
    // setjmp answers 0 when first called and 1 when jpegErrorExit jumps back here. The caller has
    // zeroed cinfo, so destroying it is valid even if creation itself failed.
    if (setjmp(err->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(cinfo, TRUE);
    // Before jpeg_start_decompress, which allocates by the declared size.
    if (!Image::isSizeAllowed(cinfo->image_width, cinfo->image_height)) {
        log("JPEG decoding failed: the header declares %u x %u pixels, more than a picture may have",
            cinfo->image_width, cinfo->image_height);
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // Has to sit between reading the header, which sets a default colour space, and starting the
    // decompressor, which fixes the output layout. This libjpeg-turbo format fills the fourth byte
    // with 255.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    if (!Image::isSizeAllowed(cinfo->output_width, cinfo->output_height) || cinfo->output_components != 4) {
        log("JPEG decoding failed: unsupported size or layout");
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    *width = static_cast<int>(cinfo->output_width);
    *height = static_cast<int>(cinfo->output_height);
    out->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 4, 0);
    const size_t stride = static_cast<size_t>(*width) * 4;
    // jpeg_read_scanlines advances output_scanline, which also gives the row to write next. The
    // flag ends the loop as soon as the data runs out.
    while (cinfo->output_scanline < cinfo->output_height && !err->truncated) {
        JSAMPROW row = out->data() + cinfo->output_scanline * stride;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Finishing with rows still unread would be a libjpeg error. Finishing also reads on to the
    // end marker and can set the flag itself, so it is tested once more below.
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
    // clear() alone would keep the old picture's memory allocated.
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
    if (!ReadLimits::fileSizeAllowed(fullPath, "Image")) {
        reset();
        return false;
    }
    // Stream buffer iterators copy the raw bytes without skipping whitespace. An empty file gives
    // length 0, which the data init refuses.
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

// The old pixels are released before the new ones are copied, so `rgba` must not point into this
// image's own buffer.
bool Image::initWithRawData(const uint8_t* rgba, int width, int height)
{
    reset();
    if (!rgba || width <= 0 || height <= 0 ||
        !isSizeAllowed(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        log("Image: bad raw data (%d x %d)", width, height);
        return false;
    }
    _pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    _width = width;
    _height = height;
    // Raw data counts as having alpha whatever its alpha bytes hold.
    _hasAlpha = true;
    return true;
}

bool Image::decodePNG(const uint8_t* data, size_t length)
{
    // The size from the header chunk, which must come first, before libpng
    // is given anything: what it allocates follows the declared size.
    static const uint8_t headerChunk[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The signature takes 8 bytes, the chunk's length and type 8 more, so width is at byte 16,
    // height at byte 20, and 24 bytes are needed. Data that doesn't match is left for libpng to
    // judge.
    if (length >= 24 && std::memcmp(data + 8, headerChunk, sizeof headerChunk) == 0) {
        const uint32_t width = bigEndian32(data + 16), height = bigEndian32(data + 20);
        if (!isSizeAllowed(width, height)) {
            log("PNG decoding failed: the header declares %u x %u pixels, more than a picture may have", width,
                height);
            return false;
        }
    }
    // libpng allocates a chunk's declared length before it reads the chunk,
    // so a few bytes claiming a huge chunk would cost that much memory: a
    // chunk that runs past the end of the data is refused first.
    for (size_t at = 8; at + 8 <= length;) {
        // A chunk is its data plus 12 bytes: length, type and CRC. The header chunk at byte 8
        // holds 13 bytes, so the next starts at 8 + 12 + 13 = 33. The 64-bit sum can't wrap for a
        // length near 4 GiB, and each step moves forward by at least 12, so the loop ends.
        const uint64_t chunkEnd = at + 12 + uint64_t{bigEndian32(data + at)};
        if (chunkEnd > length) {
            log("PNG decoding failed: a chunk at byte %zu runs past the end of the data", at);
            return false;
        }
        if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            break;
        at = static_cast<size_t>(chunkEnd);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) {
        log("PNG decoding failed: %s", image.message);
        return false;
    }
    if (!isSizeAllowed(image.width, image.height)) {
        log("PNG decoding failed: unsupported size %u x %u", image.width, image.height);
        png_image_free(&image);
        return false;
    }
    // Has to be read before the next line replaces the source's format with the one wanted from
    // libpng.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // The size macro depends on the format just set: width * height * 4 bytes. The row stride of 0
    // below means tightly packed rows, top row first.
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
    // jpeg_std_error fills in all the default callbacks, so the two overrides must come after it.
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegErrorExit;
    err.base.emit_message = jpegEmitMessage;
    // Owned here rather than in runJpegDecoder, so a longjmp out of libjpeg skips no destructor.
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
    // The whole file is encoded in memory first, so a failed encode touches nothing on disk.
    const std::vector<uint8_t> file = PngWriter::encode(_pixels.data(), _width, _height, withAlpha);
    if (file.empty()) {
        log("Image: cannot encode \"%s\"", fullPath.c_str());
        return false;
    }
    // A temporary beside the target, so the rename stays on one file system,
    // of the kind the next start sweeps away when a kill leaves one.
    const std::string temporary = FileUtils::createTemporaryFor(fullPath);
    if (temporary.empty())
        return false;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        log("Image: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose writes out what is still buffered, so a full disk may show up only here. It is called
    // first in the condition so that the file is closed after a short write too.
    if (std::fclose(out) != 0 || !written) {
        log("Image: cannot write \"%s\"", fullPath.c_str());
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
