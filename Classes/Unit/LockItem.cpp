#include "Unit/LockItem.h"

#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

LockItem* LockItem::create()
{
    LockItem* item = new (std::nothrow) LockItem();
    if (item && item->init()) {
        item->autorelease();
        return item;
    }
    if (item)
        item->release();
    return nullptr;
}

bool LockItem::init()
{
    if (!Node::init())
        return false;
    // Registered once for the item's whole life; the dispatcher offers
    // touches to it only while the item is on the stage.
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return ccTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { ccTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { ccTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { ccTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

bool LockItem::initWithName(const std::string& contentImage, const std::string& /*lockImage*/, bool /*locked*/)
{
    if (contentImage.empty())
        return true;
    // A missing picture gives an empty sprite (logged by the sprite), so the
    // chooser that swaps the picture later still has one to swap.
    Sprite* sprite = Sprite::create(contentImage);
    if (!sprite)
        return false;
    if (contentSprite)
        contentSprite->removeFromParent();
    contentSprite = sprite;
    addChild(sprite);
    setContentSize(sprite->getContentSize());
    return true;
}

Rect LockItem::getTouchRect() const
{
    const Size& size = getContentSize();
    Vec2 anchor = contentSprite ? contentSprite->getAnchorPoint() : Vec2(0.5f, 0.5f);
    Rect local(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height);
    Rect inParent = getNodeToParentAffineTransform().apply(local);
    if (getParent())
        inParent.origin = getParent()->convertToWorldSpace(inParent.origin);
    return inParent;
}

bool LockItem::ccTouchBegan(Touch* touch, Event*)
{
    // A picture that could not be loaded leaves nothing to tap.
    if (!itemTouchEnable || !contentSprite || getContentSize().isZero())
        return false;
    return getTouchRect().containsPoint(touch->getLocation());
}

void LockItem::ccTouchMoved(Touch*, Event*) {}

void LockItem::ccTouchEnded(Touch* touch, Event*)
{
    // The switch is not asked again: a tap under way when the chooser turns
    // its items off still completes.
    if (!contentSprite || !getTouchRect().containsPoint(touch->getLocation()))
        return;
    if (itemCallback)
        itemCallback(this);
}

void LockItem::ccTouchCancelled(Touch*, Event*)
{
    // A cancelled tap chooses nothing.
}
