#pragma once
#include <string>

#include "kiln/node/Node.h"

namespace kiln {
class Label;
class Sprite;
}  // namespace kiln

// A free-standing price tag: a picture with a whole number centred on it.
// Made with create() and then initWithName.
class PriceNode : public kiln::Node {
public:
    KILN_CREATE_FUNC(PriceNode)
    bool init() override;

    // Without a picture name the tag is the number alone and keeps a zero
    // content size; with one it takes the picture's size.
    void initWithName(const std::string& pictureName, int price);

    std::string pictureName;
    int price = 0;
    kiln::Sprite* pictureSprite = nullptr;
    kiln::Label* priceLabel = nullptr;

protected:
    PriceNode() = default;
};
