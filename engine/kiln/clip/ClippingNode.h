#pragma once
#include "kiln/node/Node.h"

namespace kiln {

// Shows its children only where its stencil node is drawn: where the
// stencil's alpha is above the threshold (0.5 in the game's uses; 1, the
// default, counts every pixel the stencil's quads cover, whatever their
// alpha), or, inverted, everywhere else. The stencil is held apart from the children (it is not one of them
// and draws no colour), lives in the clipping node's own space, and enters
// and leaves the stage with it, so its actions run. Clipping nodes nest.
// Without a stencil the children show unclipped.
class ClippingNode : public Node {
public:
    KILN_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    // Retained; none removes it.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    ClippingNode() = default;

    Node* _stencil = nullptr;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

}  // namespace kiln
