#include "kiln/image/PngWriter.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace kiln {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kFilterNone = 0;
constexpr uint8_t kFilterUp = 2;

void putBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

void appendChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t length)
{
    uint8_t word[4];
    putBigEndian(word, static_cast<uint32_t>(length));
    out.insert(out.end(), word, word + 4);
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (length > 0)
        out.insert(out.end(), data, data + length);
    // The CRC covers the type and the data, not the length.
    putBigEndian(word, libdeflate_crc32(0, out.data() + typeAt, length + 4));
    out.insert(out.end(), word, word + 4);
}

// One row of the picture as PNG stores it: its filter byte, then the
// channels, each minus the same channel of the row above (`above` is null
// for the first row, which is stored as it is).
void filterRow(uint8_t* out, const uint8_t* row, const uint8_t* above, int width, bool withAlpha)
{
    const size_t n = static_cast<size_t>(width);
    out[0] = above ? kFilterUp : kFilterNone;
    uint8_t* dst = out + 1;
    if (withAlpha) {
        const size_t bytes = n * 4;
        if (!above) {
            std::memcpy(dst, row, bytes);
            return;
        }
        for (size_t i = 0; i < bytes; ++i)
            dst[i] = static_cast<uint8_t>(row[i] - above[i]);
        return;
    }
    for (size_t x = 0; x < n; ++x) {
        const uint8_t* p = row + x * 4;
        uint8_t* q = dst + x * 3;
        if (above) {
            const uint8_t* a = above + x * 4;
            q[0] = static_cast<uint8_t>(p[0] - a[0]);
            q[1] = static_cast<uint8_t>(p[1] - a[1]);
            q[2] = static_cast<uint8_t>(p[2] - a[2]);
        } else {
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
}

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The compressor and the two big buffers are kept between saves of one
// thread: allocating and faulting in fresh pages for them each time costs
// about as much as the compression itself. Buffers grown for pictures above
// kKeptBytes are given back after the save.
constexpr size_t kKeptBytes = 16u << 20;

struct Scratch {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    std::vector<uint8_t> rows;
    std::vector<uint8_t> deflated;

    void trim()
    {
        if (rows.capacity() > kKeptBytes)
            std::vector<uint8_t>().swap(rows);
        if (deflated.capacity() > kKeptBytes)
            std::vector<uint8_t>().swap(deflated);
    }
};

Scratch& scratch()
{
    thread_local Scratch s;
    return s;
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(const uint8_t* rgba, int width, int height, bool withAlpha)
{
    if (!rgba || width <= 0 || height <= 0)
        return {};
    const size_t channels = withAlpha ? 4 : 3;
    const size_t rowBytes = 1 + static_cast<size_t>(width) * channels;
    const size_t sourceStride = static_cast<size_t>(width) * 4;
    Scratch& work = scratch();
    try {
        if (!work.compressor)
            work.compressor.reset(libdeflate_alloc_compressor(kCompressionLevel));
        if (!work.compressor)
            return {};
        // Every byte is written below: no need to clear what was left.
        const size_t rowsBytes = rowBytes * static_cast<size_t>(height);
        if (work.rows.size() < rowsBytes)
            work.rows.resize(rowsBytes);
        uint8_t* rows = work.rows.data();
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = rgba + static_cast<size_t>(y) * sourceStride;
            filterRow(rows + static_cast<size_t>(y) * rowBytes, row, y > 0 ? row - sourceStride : nullptr, width,
                      withAlpha);
        }

        const size_t bound = libdeflate_zlib_compress_bound(work.compressor.get(), rowsBytes);
        if (work.deflated.size() < bound)
            work.deflated.resize(bound);
        const size_t deflatedBytes =
            libdeflate_zlib_compress(work.compressor.get(), rows, rowsBytes, work.deflated.data(), bound);
        if (deflatedBytes == 0) {
            work.trim();
            return {};
        }
        const uint8_t* deflated = work.deflated.data();

        std::vector<uint8_t> file;
        file.reserve(deflatedBytes + deflatedBytes / kMaxChunkBytes * 12 + 128);
        file.insert(file.end(), std::begin(kSignature), std::end(kSignature));
        uint8_t header[13];
        putBigEndian(header, static_cast<uint32_t>(width));
        putBigEndian(header + 4, static_cast<uint32_t>(height));
        header[8] = 8;                             // bits a channel
        header[9] = withAlpha ? 6 : 2;             // RGBA or RGB
        header[10] = header[11] = header[12] = 0;  // deflate, adaptive filtering, not interlaced
        appendChunk(file, "IHDR", header, sizeof header);
        for (size_t at = 0; at < deflatedBytes; at += kMaxChunkBytes)
            appendChunk(file, "IDAT", deflated + at, std::min(kMaxChunkBytes, deflatedBytes - at));
        appendChunk(file, "IEND", nullptr, 0);
        work.trim();
        return file;
    } catch (const std::bad_alloc&) {
        work.trim();
        return {};
    }
}

}  // namespace kiln
