#pragma once
#include "kiln/base/Macros.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

class MyRenderTexture;
namespace kiln {
class Sprite;
}

// A food that can be bitten: an outer picture the child sees and an inner
// one behind it (a shaded copy), both render textures. Every bite cuts the
// bite shape out of both, at 0.8 of its size on the inner one, so the rim of
// each bite shows the inner picture as the bitten edge.
//
// The eaten share counts every pixel of the outer picture, also those that
// were transparent before the first bite, and is read back only on every
// fifth bite; until then it keeps its last value (0 at first).
class MakeEatLayer : public kiln::Layer {
public:
    KILN_CREATE_FUNC(MakeEatLayer)
    bool init() override;

    // The outer picture, placed with its lower-left corner at the layer's
    // origin. A replaced picture stays a child of the layer.
    void setRenderTexture(MyRenderTexture* texture);
    // The same for the inner picture, drawn behind the outer one.
    void setRenderTextureInner(MyRenderTexture* texture);

    // One bite at a point in world coordinates.
    void doEat(const kiln::Vec2& point);
    // The fully transparent share of the outer picture, whole percent, as
    // last read back; -1 when that read-back failed.
    int getPercent() const { return eatenPercent; }
    // The alpha (0 to 255) of the inner picture at a point in its pixels
    // (origin at the lower left); 0 without an inner picture.
    int getAlphaValue(const kiln::Vec2& point);

protected:
    MakeEatLayer();
    ~MakeEatLayer() override;

    void adopt(MyRenderTexture*& slot, MyRenderTexture* texture, int zOrder);
    void cut(MyRenderTexture* texture, const kiln::Vec2& worldPoint, float scale);

    // Both retained.
    MyRenderTexture* outerTexture = nullptr;
    MyRenderTexture* innerTexture = nullptr;
    // The bite shape, retained for the layer's whole life.
    kiln::Sprite* biteSprite = nullptr;
    int eatenPercent = 0;
    int biteCount = 0;
};
