#pragma once
#include "kiln/math/Color.h"
#include "kiln/node/Layer.h"
#include "kiln/render/BlendFunc.h"

namespace kiln {

// A layer filled with one colour. The colour's alpha is the node's opacity.
// It draws one solid quad of its content size in its colour times its
// displayed opacity, blended "over" by default.
class LayerColor : public Layer {
public:
    KILN_CREATE_FUNC(LayerColor)
    // The whole window.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    LayerColor() = default;

    BlendFunc _blend = BlendFunc::NORMAL;
};

}  // namespace kiln
