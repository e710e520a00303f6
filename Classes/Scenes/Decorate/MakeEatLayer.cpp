#include "Scenes/Decorate/MakeEatLayer.h"

#include <new>

#include "Depends/Extension/MyRenderTexture.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "kiln/director/Director.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// The inner picture loses a smaller bite than the outer one.
constexpr float kInnerBiteScale = 0.8f;
// The share is read back (the whole outer picture) only this often.
constexpr int kBitesPerRecount = 5;

}  // namespace

MakeEatLayer::MakeEatLayer()
{
    biteSprite = Sprite::create("content/eatShape.png");
    if (biteSprite)
        biteSprite->retain();
}

MakeEatLayer::~MakeEatLayer()
{
    // The manager only points at its bite layers; it must not keep this one.
    if (DecorateManager* manager = DecorateManager::existingInstance())
        manager->forgetBiteLayer(this);
    if (outerTexture)
        outerTexture->release();
    if (innerTexture)
        innerTexture->release();
    if (biteSprite)
        biteSprite->release();
}

bool MakeEatLayer::init()
{
    if (!Layer::init())
        return false;
    eatenPercent = 0;
    biteCount = 0;
    return true;
}

void MakeEatLayer::adopt(MyRenderTexture*& slot, MyRenderTexture* texture, int zOrder)
{
    if (texture)
        texture->retain();
    // The old picture is let go but stays where it is drawn.
    if (slot)
        slot->release();
    slot = texture;
    if (!texture)
        return;
    const Size& size = texture->getSprite()->getContentSize();
    texture->setPosition(size.width / 2, size.height / 2);
    if (texture->getParent() == this)
        reorderChild(texture, zOrder);
    else
        addChild(texture, zOrder);
    texture->stopListeningBackgroundEvents();
}

void MakeEatLayer::setRenderTexture(MyRenderTexture* texture) { adopt(outerTexture, texture, 0); }

void MakeEatLayer::setRenderTextureInner(MyRenderTexture* texture) { adopt(innerTexture, texture, -1); }

void MakeEatLayer::cut(MyRenderTexture* texture, const Vec2& worldPoint, float scale)
{
    if (!biteSprite)
        return;
    // Zero colour and alpha wherever the bite shape is opaque.
    biteSprite->setBlendFunc(BlendFunc::ERASE);
    const Size& size = texture->getSprite()->getContentSize();
    Vec2 inPixels = texture->convertToNodeSpace(worldPoint) + Vec2(size.width / 2, size.height / 2);
    biteSprite->setPosition(inPixels);
    biteSprite->setScale(scale);
    texture->begin();
    texture->drawNode(biteSprite);
    texture->end();
    Director::getInstance()->getRenderer()->flush();
    biteSprite->setScale(1.0f);
    texture->stopListeningBackgroundEvents();
}

void MakeEatLayer::doEat(const Vec2& point)
{
    if (outerTexture) {
        cut(outerTexture, point, 1.0f);
        ++biteCount;
        if (biteCount % kBitesPerRecount == 0)
            eatenPercent = static_cast<int>(outerTexture->getPercentageTransparent());
    }
    if (innerTexture)
        cut(innerTexture, point, kInnerBiteScale);
}

int MakeEatLayer::getAlphaValue(const Vec2& point)
{
    return innerTexture ? static_cast<int>(innerTexture->getAlphaWithLocation(point)) : 0;
}
