#pragma once
// Draws a node (and its subtree) into a fresh transparent target and hands
// back the pixels, for tests that look at what a node shows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kiln/math/AffineTransform.h"
#include "kiln/math/Color.h"
#include "kiln/node/Node.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

namespace labeltest {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // bottom row first, premultiplied

    const uint8_t* at(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
};

// The node drawn in a width x height target, its parent's space being the
// target's pixels.
inline Pixels drawNode(kiln::Node* node, int width, int height)
{
    kiln::RenderTarget target(width, height);
    kiln::Renderer renderer;
    target.beginWithClear(renderer, kiln::Color4F(0, 0, 0, 0));
    node->visit(&renderer, kiln::AffineTransform::IDENTITY, 255, kiln::Color3B::WHITE);
    target.end(renderer);
    Pixels out;
    out.width = width;
    out.height = height;
    target.readPixels(out.rgba);
    return out;
}

// The inked box of alpha > 0, in columns and rows (rows counted as stored).
struct InkBox {
    int minX = -1, maxX = -1, minY = -1, maxY = -1;
    bool empty() const { return minX < 0; }
};

template <class AlphaAt>
InkBox inkBox(int width, int height, AlphaAt alphaAt)
{
    InkBox box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (alphaAt(x, y) == 0)
                continue;
            if (box.empty()) {
                box = {x, x, y, y};
                continue;
            }
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    return box;
}

}  // namespace labeltest
