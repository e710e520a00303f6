/*
 * Keeps one off-screen canvas, lends it to a renderer as its drawing target, and exports the
 * result as raw bytes, an image, a PNG or a texture. Quads recorded between begin() and end()
 * reach the canvas only when the renderer flushes, which end() causes, so pixels are read after
 * it. The texture is a copy refreshed on demand by comparing version numbers.
 */
#include "kiln/render/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/image/Image.h"
#include "kiln/render/Renderer.h"

namespace kiln {
namespace {
// Straight alpha from premultiplied. Fully transparent and fully opaque
// pixels keep their bytes (a cleared "transparent white" stays white).
void unpremultiply(uint8_t* p)
{
    const unsigned a = p[3];
    if (a == 0 || a == 255)
        return;
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
    // matters where a colour exceeds its alpha, as a clear colour stored unmultiplied can: 200 at
    // alpha 100 would give 510.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
}
}  // namespace

void RenderTarget::init(int width, int height)
{
    _canvas.reset(width, height);
    _texture.reset();
}

void RenderTarget::begin(Renderer& renderer) { renderer.pushTarget(&_canvas); }

void RenderTarget::beginWithClear(Renderer& renderer, const Color4F& color)
{
    // The push comes first because it flushes: if this canvas is already the target, its pending
    // quads are drawn and then wiped, not left to land on the cleared picture.
    renderer.pushTarget(&_canvas);
    _canvas.clear(color);
}

void RenderTarget::end(Renderer& renderer)
{
    // Nested targets must end in reverse order; popping here regardless would remove somebody
    // else's target.
    if (renderer.getTarget() != &_canvas) {
        log("RenderTarget::end without begin");
        return;
    }
    renderer.popTarget();
}

bool RenderTarget::readPixels(std::vector<uint8_t>& out) const
{
    try {
        out.assign(_canvas.getData(), _canvas.getData() + _canvas.getDataLen());
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
    return true;
}

Image* RenderTarget::newImage(bool flipped) const
{
    Image* image = new (std::nothrow) Image();
    if (!image)
        return nullptr;
    if (isEmpty())
        return image;
    const int w = getWidth(), h = getHeight();
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(stride * h);
    } catch (const std::bad_alloc&) {
        image->release();
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        // With h = 3 and flipped, canvas row 0 (the bottom) lands in row 2.
        uint8_t* row = pixels.data() + stride * (flipped ? h - 1 - y : y);
        std::memcpy(row, _canvas.row(y), stride);
        for (int x = 0; x < w; ++x)
            unpremultiply(row + x * 4);
    }
    image->initWithRawData(pixels.data(), w, h);
    return image;
}

bool RenderTarget::saveToPNG(const std::string& fullPath, bool withAlpha) const
{
    if (isEmpty()) {
        log("RenderTarget: an empty picture is not saved to \"%s\"", fullPath.c_str());
        return false;
    }
    Image* image = newImage(true);
    if (!image) {
        log("RenderTarget: out of memory saving \"%s\"", fullPath.c_str());
        return false;
    }
    const bool ok = image->saveToPNG(fullPath, withAlpha);
    image->release();
    return ok;
}

Texture2D* RenderTarget::getTexture()
{
    if (!_texture) {
        _texture = RefPtr<Texture2D>(new Texture2D());
        _texture->release();  // the RefPtr holds the only reference
        // One behind the canvas, so the test below always fills a new texture.
        _textureVersion = _canvas.getVersion() - 1;
    }
    if (_textureVersion != _canvas.getVersion()) {
        _texture->updateWithData(_canvas.getData(), getWidth(), getHeight(), true);
        _textureVersion = _canvas.getVersion();
    }
    return _texture.get();
}

}  // namespace kiln
