/*
 * Builds a vessel out of sprites hung directly on a host node and animates its food being poured.
 * init stores the host and joins it as a child, and the other methods rely on that pointer without
 * checking it. Body, front and shadows are independent sprites, while food goes into a clipping
 * node made on first need. pourFood animates the food picture and, if there is one, the shadow
 * named for it.
 */
#include "Unit/ContainerNode.h"

#include <new>

#include "kiln/action/FadeOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

ContainerNode* ContainerNode::create(Node* host)
{
    auto* container = new (std::nothrow) ContainerNode();
    if (container && container->init(host)) {
        container->autorelease();
        return container;
    }
    delete container;
    return nullptr;
}

bool ContainerNode::init(Node* hostNode)
{
    if (!Node::init())
        return false;
    if (!hostNode) {
        log("ContainerNode: no node to dress");
        return false;
    }
    host = hostNode;
    // Joining the host comes last because create deletes a container whose init fails, and the
    // host must not be left holding a deleted child.
    host->addChild(this);
    return true;
}

void ContainerNode::addBody(const std::string& image)
{
    host->addChild(Sprite::create(image), 0, "body");
}

void ContainerNode::addFront(const std::string& image)
{
    host->addChild(Sprite::create(image), 5, "front");
}

void ContainerNode::addShadow(const std::string& image, const Vec2& position)
{
    Sprite* shadow = Sprite::create(image);
    shadow->setPosition(position);
    host->addChild(shadow, -1, "shadow");
}

void ContainerNode::showShadow(bool visible)
{
    if (Node* shadow = host->getChildByName("shadow"))
        shadow->setVisible(visible);
}

void ContainerNode::ensureClipNode(const std::string& stencilImage)
{
    // One clipping node serves every caller, so a stencil name passed after the first call is
    // ignored.
    if (clipNode)
        return;
    clipNode = ClippingNode::create(Sprite::create(stencilImage));
    host->addChild(clipNode, 1);
}

void ContainerNode::addFood(const std::string& foodImage, const std::string& maskImage, const Vec2& position)
{
    ensureClipNode(maskImage.empty() ? foodImage : maskImage);
    clipNode->setAlphaThreshold(0.5f);
    if (foodSprite)
        foodSprite->removeFromParent();
    // Only the picture is replaced; the clipping node and its stencil carry over from the earlier
    // food.
    foodSprite = Sprite::create(foodImage);
    clipNode->addChild(foodSprite, 1);
    foodSprite->setPosition(position);
}

void ContainerNode::addFoodShadow(const std::string& image, const Vec2& position)
{
    Sprite* shadow = Sprite::create(image);
    shadow->setPosition(position);
    host->addChild(shadow, 0, "food_shadow");
}

void ContainerNode::pourFood(bool flip, float duration)
{
    if (!foodSprite) {
        // The shadow's path is measured on the food picture; without food
        // there is nothing to pour.
        log("ContainerNode: pourFood without food moves nothing");
        return;
    }
    const Size& size = foodSprite->getContentSize();
    // A 200 x 100 food picture moves by (60, -20), or by (-60, -20) when flipped.
    const Vec2 v((flip ? -1.0f : 1.0f) * 0.3f * size.width, -0.2f * size.height);
    // Each call builds a new sequence, so the food and its shadow each run their own. Nothing
    // removes the food afterwards: it stays faded and shrunken in the clipping node until addFood
    // replaces it.
    auto pour = [&]() {
        return Sequence::create(Spawn::create(ScaleTo::create(duration, 0.3f), MoveBy::create(duration, v)),
                                FadeOut::create(0.3f));
    };
    foodSprite->runAction(pour());
    if (Node* shadow = host->getChildByName("food_shadow"))
        shadow->runAction(pour());
}
