/*
 * Fills the tag in one call: the picture goes in first and sets the size, then the number at order
 * 5, so that it is drawn over the picture.
 */
#include "Spare/PriceNode.h"

#include "GameDefine.h"
#include "kiln/label/Label.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

bool PriceNode::init() { return Node::init(); }

void PriceNode::initWithName(const std::string& name, int value)
{
    pictureName = name;
    price = value;
    if (!pictureName.empty()) {
        pictureSprite = Sprite::create(pictureName);
        addChild(pictureSprite);
        setContentSize(pictureSprite->getContentSize());
    }
    priceLabel = Label::createWithTTF(std::to_string(price), defaultFontName, 20);
    addChild(priceLabel, 5);
}
