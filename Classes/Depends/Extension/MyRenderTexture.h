#pragma once
#include "kiln/math/Vec2.h"
#include "kiln/sprite/RenderTexture.h"

// A render texture that answers two questions about its own pixels: how
// much of it is fully transparent (how much of a food has been eaten away)
// and how opaque it is at one point (whether a point lies on the food).
//
// Both read the whole picture back on every call, bottom row first, and are
// meant for RGBA8888 textures; another format is noted in the log ("only
// RGBA8888 can be saved as image") and read as RGBA8888 anyway.
class MyRenderTexture : public kiln::RenderTexture {
public:
    // RGBA8888 without depth or stencil buffer.
    static MyRenderTexture* create(int width, int height);
    static MyRenderTexture* create(int width, int height, PixelFormat format, unsigned depthStencilFormat);

    // The share of pixels whose alpha is exactly 0, in percent (0 to 100);
    // 0 for a texture without pixels; -1 when the read-back buffer cannot
    // be had.
    float getPercentageTransparent();
    // The alpha (0 to 255) of the pixel at `location` (texture pixels, origin
    // at the lower left, cut to whole pixels); 0 outside 0..w-1 x 0..h-1,
    // without reading; -1 when the read-back buffer cannot be had.
    float getAlphaWithLocation(const kiln::Vec2& location);

protected:
    MyRenderTexture() = default;
};
