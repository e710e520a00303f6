/*
 * Turns base64 text into an Image: text becomes bytes, bytes with a gzip or zlib start are
 * inflated, and the result goes to the image loader. A stage that fails empties its output and
 * returns false; decode then logs the source label and returns null.
 */
#include "kiln/particle/EmbeddedImage.h"

#include <zlib.h>

#include "kiln/base/Log.h"
#include "kiln/image/Image.h"

namespace kiln {
namespace {

// Takes both the standard and the URL-safe alphabet; -1 marks any other character.
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

// Largest picture we agree to inflate, so a hostile file cannot eat memory.
constexpr size_t kMaxInflated = 64u << 20;

}  // namespace

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = sextet(c);
        // After the first '=' only whitespace or more '=' may follow.
        if (v < 0 || padding > 0) {
            out.clear();
            return false;
        }
        // Four sextets fill 24 bits: "TWFu" gives 19, 22, 5, 46, packed as 0x4D616E, so "Man".
        bits = (bits << 6) | static_cast<uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // What is left of a group: 2 sextets give one byte, 3 give two.
    if (count == 1 || padding > 2) {
        out.clear();
        return false;
    }
    // Padding is optional here. "TQ" leaves 12 bits, and dropping the low 4 gives 'M'; "TWE"
    // leaves 18, and dropping the low 2 gives "Ma".
    if (count == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

bool EmbeddedImage::inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out)
{
    out.clear();
    if (in.empty())
        return false;
    // Zeroed fields make zlib use its default allocator.
    z_stream stream{};
    // 15 window bits, +32: gzip or zlib header, told apart by the stream.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Tested after each chunk, so the output overshoots the limit by at most one chunk before
        // being dropped.
        if (out.size() > kMaxInflated) {
            status = Z_MEM_ERROR;
            break;
        }
        // A full chunk with no input left may still have output pending inside zlib, so that case
        // loops again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            status = Z_DATA_ERROR;  // the stream ends before its end mark
    }
    // Both breaks land here too, so zlib's state is freed on every path.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

Image* EmbeddedImage::decode(const std::string& base64, const std::string& source)
{
    std::vector<uint8_t> bytes;
    // Empty text decodes successfully to no bytes; rejecting it here also keeps bytes[0] valid
    // below.
    if (!decodeBase64(base64, bytes) || bytes.empty()) {
        log("%s: embedded picture is not base64", source.c_str());
        return nullptr;
    }
    // gzip'd, or a bare zlib stream (its first byte 0x78 begins no picture).
    if (isGzip(bytes) || bytes[0] == 0x78) {
        std::vector<uint8_t> inflated;
        if (!inflate(bytes, inflated)) {
            log("%s: embedded picture does not inflate", source.c_str());
            return nullptr;
        }
        bytes.swap(inflated);
    }
    // The caller receives the reference made here and must release it.
    auto* image = new Image();
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        log("%s: embedded picture does not decode", source.c_str());
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace kiln
