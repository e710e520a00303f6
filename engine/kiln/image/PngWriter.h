#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kiln {

// Encodes pictures as PNG files quickly enough for a snapshot in the middle
// of a frame: 8 bits a channel, RGBA (colour type 6) or RGB (type 2), not
// interlaced, no ancillary chunks.
//
// Speed over size: every row but the first is filtered "up" (the difference
// with the row above, which makes flat areas, vertical edges and gradients
// runs of zeros), and the rows are deflated by libdeflate at its fastest
// level. A 640 x 960 screenshot takes a few milliseconds, where libpng's
// defaults (every filter tried per row, zlib level 6) take about 40, for a
// file of about the same size (bench/bench_png_save prints both).
class PngWriter {
public:
    static constexpr int kCompressionLevel = 1;
    // The compressed rows are cut into IDAT chunks of at most this many bytes.
    static constexpr size_t kMaxChunkBytes = 1 << 20;

    // The bytes of a PNG file of `width` x `height` straight RGBA pixels, row
    // 0 at the top; with `withAlpha` false the alpha bytes are left out.
    // Empty when the size is not positive or memory runs out.
    static std::vector<uint8_t> encode(const uint8_t* rgba, int width, int height, bool withAlpha);
};

}  // namespace kiln
