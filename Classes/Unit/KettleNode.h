#pragma once
#include <string>

#include "Unit/ContainerNode.h"

namespace kiln {
class NodeGrid;
}

// A container holding a liquid: the water picture sits in a grid node inside
// the clipping node, so it can ripple, and pours by squeezing sideways.
class KettleNode : public ContainerNode {
public:
    static KettleNode* create(kiln::Node* host);
    bool init(kiln::Node* host) override;

    // The liquid, centred on `position` inside the clipping node of the mask.
    void addWater(const std::string& waterImage, const std::string& maskImage, const kiln::Vec2& position);
    // The picture shown while pouring; empty keeps the water picture.
    void addPourWater(const std::string& image) { pourImage = image; }
    // n > 0: one 3 s ripple of n waves (10 x 10 grid, amplitude 5); 0: a
    // gentle ripple forever. Added to what the grid node already runs;
    // nothing before addWater.
    void waveWater(int waves);
    // Ripples, squeezes the water to (0.3, 1.0) over the duration, waits
    // 0.5 s, then ends the ripple and leaves a low level: the water picture
    // back at scale (1.0, 0.4).
    void pourWater(float duration);

    kiln::NodeGrid* getGridNode() const { return gridNode; }
    kiln::Sprite* getWaterSprite() const { return waterSprite; }
    const std::string& getWaterImage() const { return waterImage; }
    const std::string& getPourImage() const { return pourImage; }

protected:
    KettleNode() = default;

    kiln::NodeGrid* gridNode = nullptr;
    kiln::Sprite* waterSprite = nullptr;
    std::string waterImage;
    std::string pourImage;
};
