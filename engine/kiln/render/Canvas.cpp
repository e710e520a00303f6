#include "kiln/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kiln {

Canvas::Canvas(int width, int height) { reset(width, height); }

void Canvas::reset(int width, int height)
{
    _width = std::max(0, width);
    _height = std::max(0, height);
    if (_width == 0 || _height == 0)
        _width = _height = 0;
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
    _stencil.clear();
    _clip = ClipState();
    markChanged();
}

void Canvas::clear(const Color4B& bytes)
{
    uint32_t value;
    const uint8_t raw[4] = {bytes.r, bytes.g, bytes.b, bytes.a};
    std::memcpy(&value, raw, 4);
    if (value == 0) {
        std::fill(_pixels.begin(), _pixels.end(), 0);
    } else {
        for (size_t i = 0; i < _pixels.size(); i += 4)
            std::memcpy(&_pixels[i], &value, 4);
    }
    markChanged();
}

void Canvas::clear(const Color4F& color)
{
    auto toByte = [](float c) {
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
    if (_stencil.size() != static_cast<size_t>(_width) * _height)
        _stencil.assign(static_cast<size_t>(_width) * _height, 0);
    return _stencil;
}

}  // namespace kiln
