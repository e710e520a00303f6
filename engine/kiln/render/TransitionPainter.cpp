/*
 * Draws one frame of a scene switch straight from the transition's progress, keeping nothing
 * between calls, so the same progress gives the same picture. Apart from the fade, which shows one
 * scene under a sheet of colour, each kind draws one scene whole as a backdrop and the other over
 * it, squeezed, shifted or cut out by a stencil. Every scene goes through a null-tolerant helper,
 * so a missing incoming scene just leaves its layer out.
 */
#include "kiln/render/TransitionPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kiln/director/TransitionScene.h"
#include "kiln/node/Scene.h"
#include "kiln/render/Renderer.h"

namespace kiln {
namespace {
AffineTransform offset(const AffineTransform& base, float x, float y)
{
    return base.concat(AffineTransform(1, 0, 0, 1, x, y));
}

// The caller's state moves on by a fixed step per call and only the copy z is scrambled, so the
// sequence depends on nothing but the starting state.
uint64_t splitmix64(uint64_t& state)
{
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

// Shuffles the identity order by swapping from the end downwards, which keeps it a permutation. A
// count of zero or less gives an empty list.
std::vector<int> TransitionPainter::tileOrder(int count)
{
    std::vector<int> order(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    uint64_t state = 0x7469'6c65'7321ull;  // fixed: the same order every run
    for (int i = count - 1; i > 0; --i) {
        // j lies in 0..i, so an entry may also stay where it is.
        const int j = static_cast<int>(splitmix64(state) % static_cast<uint64_t>(i + 1));
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
    }
    return order;
}

void TransitionPainter::drawScene(Scene* scene, Renderer* renderer, const AffineTransform& transform)
{
    if (scene)
        scene->visit(renderer, transform, 255, Color3B::WHITE);
}

// The window rectangles are placed with base while the scene has its own transform, so the two can
// move separately. The rectangles must be drawn between beginStencil and endStencil, and popClip
// must follow the scene or the clip would apply to later drawing. An empty window draws nothing.
void TransitionPainter::drawClipped(Scene* scene, Renderer* renderer, const AffineTransform& base,
                                    const AffineTransform& sceneTransform, const std::vector<Rect>& window)
{
    if (!scene || window.empty())
        return;
    renderer->beginStencil(1.0f);
    for (const Rect& r : window)
        renderer->drawSolidRect(offset(base, r.origin.x, r.origin.y), r.size, Color4B(255, 255, 255, 255));
    renderer->endStencil();
    drawScene(scene, renderer, sceneTransform);
    renderer->popClip();
}

void TransitionPainter::paint(const TransitionScene& t, Renderer* renderer, const AffineTransform& base,
                              const Size& win)
{
    Scene* in = t.getInScene();
    Scene* out = t.getOutScene();
    const float p = std::clamp(t.getProgress(), 0.0f, 1.0f);
    if (!out) {
        drawScene(in, renderer, base);
        return;
    }
    using Kind = TransitionScene::Kind;
    switch (t.getKind()) {
    case Kind::FADE: {
        const bool firstHalf = p < 0.5f;
        drawScene(firstHalf ? out : in, renderer, base);
        // Both halves reach full cover at p = 0.5, which hides the swap of scenes. At p = 0.25 the
        // cover is 0.5 and the alpha rounds to 128.
        const float cover = firstHalf ? p * 2 : (1 - p) * 2;
        const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(cover, 0.0f, 1.0f) * 255));
        if (alpha > 0)
            renderer->drawSolidRect(base, win, Color4B(t.getFadeColor(), alpha));
        break;
    }
    case Kind::PAGE_TURN_FORWARD:
        drawScene(in, renderer, base);
        // At p = 1 the page would have no width, so it is skipped; at p = 0.25 it is drawn at
        // three quarters of its width.
        if (p < 1)
            drawScene(out, renderer, base.concat(AffineTransform(1 - p, 0, 0, 1, 0, 0)));
        break;
    case Kind::PAGE_TURN_BACKWARD:
        drawScene(out, renderer, base);
        if (p > 0)
            drawScene(in, renderer, base.concat(AffineTransform(p, 0, 0, 1, 0, 0)));
        break;
    case Kind::SPLIT_ROWS:
    case Kind::SPLIT_COLUMNS: {
        drawScene(in, renderer, base);
        const bool rows = t.getKind() == Kind::SPLIT_ROWS;
        for (int i = 0; i < kSplitParts; ++i) {
            const float sign = i % 2 == 0 ? -1.0f : 1.0f;
            Rect part = rows ? Rect(0, win.height * i / kSplitParts, win.width, win.height / kSplitParts)
                             : Rect(win.width * i / kSplitParts, 0, win.width / kSplitParts, win.height);
            const float dx = rows ? sign * p * win.width : 0;
            const float dy = rows ? 0 : sign * p * win.height;
            // The strip's window travels with the scene, so it keeps showing its own part. With a
            // width of 300 and p = 0.5, strip 0 and its window both move by -150.
            part.origin.x += dx;
            part.origin.y += dy;
            drawClipped(out, renderer, base, offset(base, dx, dy), {part});
        }
        break;
    }
    case Kind::TURN_OFF_TILES: {
        drawScene(in, renderer, base);
        const int count = kTileColumns * kTileRows;
        // With 96 tiles, p = 0.5 takes away the first 48 of the order. At p = 1 all are gone and
        // the empty window draws nothing of the old scene.
        const int gone = static_cast<int>(std::floor(p * count));
        if (gone == 0) {
            drawScene(out, renderer, base);
            break;
        }
        const std::vector<int> order = tileOrder(count);
        const float w = win.width / kTileColumns, h = win.height / kTileRows;
        std::vector<Rect> left;
        for (int k = gone; k < count; ++k) {
            // Tile numbers run along the rows: tile 13 of 8 columns is column 5, row 1.
            const int tile = order[static_cast<size_t>(k)];
            left.emplace_back(w * static_cast<float>(tile % kTileColumns),
                              h * static_cast<float>(tile / kTileColumns), w, h);
        }
        drawClipped(out, renderer, base, base, left);
        break;
    }
    case Kind::MOVE_IN_RIGHT:
    case Kind::MOVE_IN_TOP:
    case Kind::MOVE_IN_BOTTOM: {
        drawScene(out, renderer, base);
        // The share of the window still to travel: at p = 0.25 and a width of 400 the new scene
        // stands 300 to the right.
        const float rest = 1 - p;
        const float dx = t.getKind() == Kind::MOVE_IN_RIGHT ? rest * win.width : 0;
        const float dy = t.getKind() == Kind::MOVE_IN_TOP ? rest * win.height
                         : t.getKind() == Kind::MOVE_IN_BOTTOM ? -rest * win.height
                                                               : 0;
        drawScene(in, renderer, offset(base, dx, dy));
        break;
    }
    }
}

}  // namespace kiln
