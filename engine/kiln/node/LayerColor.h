#pragma once
#include "kiln/math/Color.h"
#include "kiln/node/Layer.h"

namespace kiln {

// A layer filled with one colour. The colour's alpha is the node's opacity.
// The renderer side draws it; here it is data.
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

protected:
    LayerColor() = default;
};

}  // namespace kiln
