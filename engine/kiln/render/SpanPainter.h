#pragma once
#include <cstddef>
#include <cstdint>

#include "kiln/render/BlendFunc.h"

namespace kiln {

class Canvas;
class RasterPrimitive;
class Texture2D;

// Fills the pixels of one primitive, row by row: fetches the source (texture
// sampled bilinearly with its edges clamped, or a solid colour), multiplies
// it by the colour, and combines it with the target through the blend
// factors, or, while a clip's stencil is drawn, marks the stencil instead.
// Integer arithmetic only.
class SpanPainter {
public:
    struct Job {
        const RasterPrimitive* primitive = nullptr;
        const Texture2D* texture = nullptr;  // none: solid colour
        // Texels that may be read (inclusive), usually the quad's rectangle.
        int clampX0 = 0, clampY0 = 0, clampX1 = 0, clampY1 = 0;
        uint32_t color = 0xFFFFFFFFu;  // premultiplied, when not per vertex
        bool perVertexColor = false;
        BlendFunc blend;
        Canvas* canvas = nullptr;
        // Content test: drawn where (stencil & testMask) == testValue.
        const uint8_t* stencil = nullptr;
        uint8_t testMask = 0, testValue = 0;
        // Stencil drawing: sets writeBit where alpha > thresholdByte (or
        // wherever covered with anyCoverage), draws no colour.
        uint8_t* stencilOut = nullptr;
        uint8_t writeBit = 0;
        int thresholdByte = 255;
        bool anyCoverage = false;
        // False draws every pixel the general way (samples clamped one by
        // one, colour applied, then the per-pixel blend of any pair), for
        // tests that hold the fast paths to the same bytes.
        bool fastPaths = true;
        // The clamp rectangle with its border repeated (PaddedPicture), for
        // a turned picture: its samples then need no clamping.
        const uint8_t* padded = nullptr;
    };

    explicit SpanPainter(const Job& job);
    void paint();

private:
    enum class Mode : uint8_t { Normal, Copy, Add, AddAlpha, Generic, Stencil };
    static constexpr int CHUNK = 256;
    // Texels of one texture row blended at once for an unturned picture
    // (a chunk shrunk up to four times, plus its right neighbour).
    static constexpr int COLUMNS = 4 * CHUNK + 8;

    void paintSpan(int row, int first, int last);
    // Fills out[0..n) with the source pixels starting at (col, row).
    void fetch(uint32_t* out, int n, int col, int row) const;
    void applyColor(uint32_t* px, int n, int col, int row) const;
    // src is n pixels in memory order.
    void combine(uint8_t* dst, const uint8_t* src, int n, size_t stencilIndex) const;

    Job _job;
    Mode _mode;
    bool _exactCopy = false;
    bool _axisAligned = false;
    bool _plainColor = true;   // colour leaves the source unchanged
    bool _greyColor = false;   // all four channels of the colour equal
    bool _tintAndBlend = false; // one colour tints the picture as it is blended
    const uint8_t* _texels = nullptr;
    int _texWidth = 0;
    // With a padded copy of the clamp rectangle: its row length, and the
    // last sample positions on it whose neighbours are on it too.
    size_t _paddedStride = 0;
    int64_t _paddedMaxU = 0, _paddedMaxV = 0;
};

}  // namespace kiln
