#include "Spare/SauceUtil.h"

#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

void SauceUtil::initWithIndex(int index)
{
    if (cupSprite)
        cupSprite->removeFromParent();
    if (sauceSprite)
        sauceSprite->removeFromParent();
    cupSprite = Sprite::create("content/category/sauce/sauce_cup.png");
    addChild(cupSprite);
    sauceSprite = Sprite::create("content/category/sauce/sauce" + std::to_string(index) + ".png");
    addChild(sauceSprite);
    setContentSize(cupSprite->getContentSize());
}

Node* SauceUtil::getDecorateResult()
{
    Node* result = Node::create();
    if (!sauceSprite) {
        log("SauceUtil::getDecorateResult: no sauce yet (initWithIndex), an empty result");
        return result;
    }
    MakeEatLayer* bites = MakeEatLayer::create();
    const Size size = sauceSprite->getContentSize();
    const float w = size.width;
    const float h = size.height;
    MyRenderTexture* texture = MyRenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    if (!bites || !texture) {
        log("SauceUtil::getDecorateResult: no bite layer or texture, an empty result");
        return result;
    }

    // The sauce fills the texture once, then goes back into the cup.
    const Vec2 inCup = sauceSprite->getPosition();
    texture->beginWithClear(0, 0, 0, 0);
    sauceSprite->setPosition(w / 2, h / 2);
    texture->drawNode(sauceSprite);
    sauceSprite->setPosition(inCup);
    texture->end();
    Director::getInstance()->getRenderer()->flush();
    texture->stopListeningBackgroundEvents();

    // The bite layer takes the texture by its lower-left corner; moved back
    // by half the sauce, the sauce lies centred on the result as in the cup.
    bites->setRenderTexture(texture);
    bites->setPosition(-w / 2, -h / 2);

    if (Texture2D* cupTexture = cupSprite->getTexture())
        result->addChild(Sprite::createWithTexture(cupTexture));
    bites->setName("eatLayer");
    result->addChild(bites, 1);
    return result;
}
