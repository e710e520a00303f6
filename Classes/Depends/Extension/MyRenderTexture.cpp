/*
 * Creates render textures and measures their alpha by reading the pixels into a fresh buffer,
 * taken as four bytes per pixel with alpha last.
 */
#include "Depends/Extension/MyRenderTexture.h"

#include <cstdint>
#include <new>
#include <vector>

#include "kiln/base/Log.h"

using namespace kiln;

MyRenderTexture* MyRenderTexture::create(int width, int height)
{
    return create(width, height, PixelFormat::RGBA8888, DEPTH_STENCIL_NONE);
}

MyRenderTexture* MyRenderTexture::create(int width, int height, PixelFormat format, unsigned depthStencilFormat)
{
    MyRenderTexture* texture = new (std::nothrow) MyRenderTexture();
    if (texture && texture->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
        texture->autorelease();
        return texture;
    }
    if (texture)
        texture->release();
    return nullptr;
}

float MyRenderTexture::getPercentageTransparent()
{
    const int w = getPixelsWide(), h = getPixelsHigh();
    std::vector<uint8_t> pixels;
    if (!readPixels(pixels))
        return -1;
    if (w <= 0 || h <= 0) {
        // Nothing to count; a share of nothing would divide by zero.
        log("MyRenderTexture: no pixels in a %dx%d texture", w, h);
        return 0;
    }
    size_t transparent = 0;
    // Alpha bytes sit at 3, 7, 11 and so on.
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] == 0)
            ++transparent;
    // In a 200 x 100 texture 5000 clear pixels give 25. The product is taken in size_t so that a
    // large texture cannot overflow int.
    return static_cast<float>(transparent) / static_cast<float>(static_cast<size_t>(w) * h) * 100.0f;
}

float MyRenderTexture::getAlphaWithLocation(const Vec2& location)
{
    const int w = getPixelsWide(), h = getPixelsHigh();
    // Checked before the casts below, because converting a negative float to size_t is undefined.
    if (location.x < 0 || location.x > w - 1 || location.y < 0 || location.y > h - 1)
        return 0;
    std::vector<uint8_t> pixels;
    if (!readPixels(pixels))
        return -1;
    // Rows come bottom row first, as the point's y counts.
    const size_t index = (static_cast<size_t>(location.y) * w + static_cast<size_t>(location.x)) * 4 + 3;
    // At width 100 the location 2.7, 3 reads byte (3 * 100 + 2) * 4 + 3 = 1211.
    return index < pixels.size() ? pixels[index] : 0;
}
