#include "Spare/DrinkHelp.h"

#include <vector>

#include "kiln/action/FadeTo.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

float DrinkHelp::sodaHeight(float level, float height)
{
    if (level < 80)
        return 120 - height / 2;
    if (level > height - 20)
        return height / 2;
    return level - height / 2 + 50;
}

void DrinkHelp::leaveFadedCopy(Sprite* drink, Node* parent)
{
    Sprite* copy = Sprite::createWithTexture(drink->getTexture());
    copy->setAnchorPoint(drink->getAnchorPoint());
    copy->setPosition(drink->getPosition());
    copy->setScale(drink->getScaleX(), drink->getScaleY());
    parent->addChild(copy);
    copy->runAction(FadeTo::create(2.0f, 50));
}

void DrinkHelp::saveClipPicture(ClippingNode* clip, const Size& size)
{
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture)
        return;
    // Copied: drawing runs no game code, but the list is the clip's own.
    std::vector<Node*> children = clip->getChildren();
    texture->begin();
    for (Node* child : children) {
        Vec2 kept = child->getPosition();
        child->setPosition(size.width / 2, 0);
        texture->drawNode(child);
        child->setPosition(kept);
    }
    texture->end();
    texture->stopListeningBackgroundEvents();
    texture->saveToFile("water.png");
}
