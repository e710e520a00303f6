#pragma once
#include <cstdint>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "kiln/math/Color.h"
#include "kiln/math/Rect.h"
#include "kiln/node/LayerColor.h"

// Small food pictures for the bite and manager tests: a texture that is
// transparent but for one opaque rectangle, so the eaten share is known.
inline MyRenderTexture* foodTexture(int width, int height, const kiln::Rect& opaque,
                                    const kiln::Color3B& colour = kiln::Color3B(200, 120, 40))
{
    MyRenderTexture* texture = MyRenderTexture::create(width, height);
    kiln::LayerColor* fill =
        kiln::LayerColor::create(kiln::Color4B(colour, 255), opaque.size.width, opaque.size.height);
    fill->setPosition(opaque.origin);
    texture->beginWithClear(0, 0, 0, 0);
    texture->drawNode(fill);
    texture->end();
    return texture;
}

// The RGBA bytes (premultiplied) of one pixel, origin at the lower left.
inline std::vector<uint8_t> pixelAt(const kiln::RenderTexture* texture, int x, int y)
{
    std::vector<uint8_t> pixels;
    texture->readPixels(pixels);
    const size_t at = (static_cast<size_t>(y) * texture->getPixelsWide() + x) * 4;
    if (at + 4 > pixels.size())
        return {};
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}
