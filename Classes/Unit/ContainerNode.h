#pragma once
#include <string>

#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"

namespace kiln {
class ClippingNode;
class Sprite;
}  // namespace kiln

// Dresses an ingredient's node (in practice its DragNode) as a vessel: every
// part it makes is a child of the host, so the parts move with the dragged
// ingredient. The parts are found by name on the host:
//     "body" z 0, "front" z 5, "shadow" z -1, "food_shadow" (default z,
//     above the host's own picture), and the unnamed clipping node of the
//     food at z 1.
// The container itself is an empty child of the host that draws nothing.
// Every position is in the host's space.
class ContainerNode : public kiln::Node {
public:
    static ContainerNode* create(kiln::Node* host);
    virtual bool init(kiln::Node* host);

    void addBody(const std::string& image);
    void addFront(const std::string& image);
    void addShadow(const std::string& image, const kiln::Vec2& position);
    // Nothing when the host has no "shadow".
    void showShadow(bool visible);
    // The food inside a clipping node stencilled by the mask (or by the food
    // picture when the mask name is empty). The first call's stencil stays;
    // each call replaces the food picture.
    void addFood(const std::string& foodImage, const std::string& maskImage, const kiln::Vec2& position);
    void addFoodShadow(const std::string& image, const kiln::Vec2& position);
    // The food (and "food_shadow") slides out by (+-0.3 w, -0.2 h) of the
    // food picture while shrinking to 0.3 over the duration, then fades out
    // in 0.3 s; to the left when flipped. Without food nothing moves.
    void pourFood(bool flip, float duration);

    kiln::Node* getHost() const { return host; }
    kiln::ClippingNode* getClipNode() const { return clipNode; }
    kiln::Sprite* getFoodSprite() const { return foodSprite; }

protected:
    ContainerNode() = default;
    // The clipping node at the host's origin, z 1, made once.
    void ensureClipNode(const std::string& stencilImage);

    kiln::Node* host = nullptr;
    kiln::ClippingNode* clipNode = nullptr;
    kiln::Sprite* foodSprite = nullptr;
};
