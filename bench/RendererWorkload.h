#pragma once
// The drawing workload of a busy screen, shared by the benchmarks that draw
// it or print its time for scale: a 640 x 960 frame of 30 sprites (a
// full-screen background, then 29 sprites of 64 to 400 points, some rotated,
// some scaled, half of them with partial alpha), drawn with our software
// renderer.
#include <cmath>
#include <cstdint>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/AffineTransform.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/Renderer.h"

namespace renderer_workload {

using namespace kiln;

constexpr int W = 640, H = 960;

struct Sprite {
    RefPtr<Texture2D> texture;
    double x, y, angle, scale;  // centre in pixels, radians, uniform scale
    uint8_t opacity;
    // Local (0..w, 0..h, y up) -> target pixels.
    AffineTransform transform() const
    {
        const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
        const double w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        return AffineTransform(static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s),
                               static_cast<float>(c), static_cast<float>(x - (c * w - s * h) / 2),
                               static_cast<float>(y - (s * w + c * h) / 2));
    }
};

inline uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Premultiplied pixels: an opaque pattern, or a disc with a soft edge.
inline RefPtr<Texture2D> makeTexture(int w, int h, bool partialAlpha, uint32_t seed)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int a = 255;
            if (partialAlpha) {
                const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
                const double d = std::sqrt(dx * dx + dy * dy) * 2;  // 0 centre .. 1 edge
                a = d >= 1 ? 0 : d < 0.6 ? 230 : static_cast<int>(230 * (1 - d) / 0.4);
            }
            const int r = (x * 255 / w + static_cast<int>(seed)) & 255, g = (y * 255 / h) & 255, b = (x ^ y) & 255;
            p[0] = static_cast<uint8_t>(r * a / 255);
            p[1] = static_cast<uint8_t>(g * a / 255);
            p[2] = static_cast<uint8_t>(b * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    RefPtr<Texture2D> t(new Texture2D());
    t->release();
    t->initWithData(px.data(), w, h, true);
    return t;
}

inline const std::vector<Sprite>& scene()
{
    static std::vector<Sprite> sprites = [] {
        std::vector<Sprite> s;
        s.push_back({makeTexture(W, H, false, 7), W / 2.0, H / 2.0, 0, 1, 255});
        uint32_t rnd = 12345;
        for (int i = 1; i < 30; ++i) {
            const int w = 64 + static_cast<int>(nextRandom(rnd) % 337), h = 64 + static_cast<int>(nextRandom(rnd) % 337);
            Sprite sp;
            sp.texture = makeTexture(w, h, i % 2 == 1, static_cast<uint32_t>(i * 40));
            sp.x = nextRandom(rnd) % W;
            sp.y = nextRandom(rnd) % H;
            sp.angle = i % 3 == 0 ? (nextRandom(rnd) % 628) / 100.0 : 0;
            sp.scale = i % 3 == 1 ? 0.6 + (nextRandom(rnd) % 90) / 100.0 : 1;
            sp.opacity = i % 5 == 0 ? 200 : 255;
            s.push_back(sp);
        }
        return s;
    }();
    return sprites;
}

inline void drawKiln(Renderer& renderer, Canvas& canvas)
{
    renderer.pushTarget(&canvas);
    for (const Sprite& s : scene()) {
        const int w = s.texture->getPixelsWide(), h = s.texture->getPixelsHigh();
        renderer.drawTexture(s.texture.get(), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), s.transform(),
                             Size(static_cast<float>(w), static_cast<float>(h)), Color4B(255, 255, 255, s.opacity));
    }
    renderer.popTarget();
}

}  // namespace renderer_workload
