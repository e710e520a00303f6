/*
 * Manages the storage of a drawing target: its colour bytes, the stencil of open clips and a
 * version that goes up when a reset or clear rewrites the pixels. Both resets go through resize,
 * which settles the size and drops all clip state before the pixels are filled. The stencil is
 * allocated when first asked for, and a row range per clip level limits how much of it has to be
 * cleared later.
 */
#include "kiln/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiln {

Canvas::Canvas(int width, int height) { reset(width, height); }

void Canvas::resize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // One empty side empties both, so reset(-3, 20) gives a 0 x 0 canvas.
    if (width == 0 || height == 0)
        width = height = 0;
    const size_t pixels = static_cast<size_t>(width) * height;
    // A stencil of the wrong size, including one never allocated, is just emptied; stencil() makes
    // a zeroed one on demand. Otherwise the buffer is kept and must be zeroed here, or old clip
    // bits would show up in the next frame.
    if (width != _width || height != _height || _stencil.size() != pixels) {
        _stencil.clear();
        forgetStencilRows();
    } else {
        // Only the rows a stencil was drawn on can hold a set bit.
        for (int level = 0; level < MAX_CLIP_DEPTH; ++level)
            for (int y = _stencilFirst[level]; y < _stencilEnd[level]; ++y)
                std::memset(_stencil.data() + static_cast<size_t>(y) * width, 0, static_cast<size_t>(width));
        forgetStencilRows();
    }
    _width = width;
    _height = height;
    _clip = ClipState();
}

void Canvas::reset(int width, int height)
{
    resize(width, height);
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
    markChanged();
}

void Canvas::reset(int width, int height, const Color4B& bytes)
{
    resize(width, height);
    // New bytes need no particular value here, as clear() overwrites them all.
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    clear(bytes);
}

void Canvas::clear(const Color4B& bytes)
{
    uint32_t value;
    const uint8_t raw[4] = {bytes.r, bytes.g, bytes.b, bytes.a};
    std::memcpy(&value, raw, 4);
    if (value == 0) {
        std::fill(_pixels.begin(), _pixels.end(), 0);
    } else {
        // Sixteen pixels a copy: the compiler turns a fixed-size copy into
        // wide stores.
        uint8_t block[64];
        for (size_t i = 0; i < sizeof block; i += 4)
            std::memcpy(block + i, &value, 4);
        uint8_t* p = _pixels.data();
        const size_t size = _pixels.size();
        size_t i = 0;
        for (; i + sizeof block <= size; i += sizeof block)
            std::memcpy(p + i, block, sizeof block);
        // The tail is shorter than a block but still whole pixels, so the pattern stays aligned:
        // 20 pixels are 80 bytes, one block of 64 and a tail of 16.
        if (i < size)
            std::memcpy(p + i, block, size - i);
    }
    markChanged();
}

void Canvas::clear(const Color4F& color)
{
    auto toByte = [](float c) {
        // Clamping comes first so that the cast stays in byte range; 0.5 gives floor(128.0) = 128,
        // and NaN ends up as 0 through this order of arguments to max.
        double v = std::min(1.0, std::max(0.0, static_cast<double>(c)));
        return static_cast<uint8_t>(std::floor(v * 255.0 + 0.5));
    };
    clear(Color4B(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)));
}

Color4B Canvas::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return Color4B();
    const uint8_t* p = row(y) + static_cast<size_t>(x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t>& Canvas::stencil()
{
    if (_stencil.size() != static_cast<size_t>(_width) * _height) {
        _stencil.assign(static_cast<size_t>(_width) * _height, 0);
        forgetStencilRows();
    }
    return _stencil;
}

void Canvas::markStencilRows(int level, int first, int last)
{
    if (level < 0 || level >= MAX_CLIP_DEPTH)
        return;
    first = std::max(first, 0);
    const int end = std::min(last, _height - 1) + 1;
    if (first >= end)
        return;
    // An empty range is replaced, not merged, or its 0 would pull the start down to row 0.
    // Otherwise the range grows to cover both: rows 10 to 19 and then 40 to 49 give [10, 50).
    if (_stencilFirst[level] >= _stencilEnd[level]) {
        _stencilFirst[level] = first;
        _stencilEnd[level] = end;
    } else {
        _stencilFirst[level] = std::min(_stencilFirst[level], first);
        _stencilEnd[level] = std::max(_stencilEnd[level], end);
    }
}

void Canvas::clearStencilLevel(int level)
{
    if (level < 0 || level >= MAX_CLIP_DEPTH)
        return;
    if (_stencil.size() == static_cast<size_t>(_width) * _height) {
        // Other levels share the byte, so only this level's bit is masked out: level 2 keeps 0xFB.
        const uint8_t keep = static_cast<uint8_t>(~(1u << level));
        uint8_t* p = _stencil.data();
        const size_t end = static_cast<size_t>(_stencilEnd[level]) * _width;
        for (size_t i = static_cast<size_t>(_stencilFirst[level]) * _width; i < end; ++i)
            p[i] = static_cast<uint8_t>(p[i] & keep);
    }
    _stencilFirst[level] = _stencilEnd[level] = 0;
}

void Canvas::forgetStencilRows()
{
    for (int level = 0; level < MAX_CLIP_DEPTH; ++level)
        _stencilFirst[level] = _stencilEnd[level] = 0;
}

}  // namespace kiln
