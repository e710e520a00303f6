/*
 * Turns the touches of one finger into position changes and callbacks for a node that carries a
 * single sprite. onEnter registers a listener whose handlers lead to ccTouchBegan, ccTouchMoved
 * and finishTouch, and onExit takes it away again. activeTouchId ties the handlers together: a
 * touch that begins inside getTouchRect() claims it, moves and ends with another id are ignored,
 * and an end or a cancel frees it. The moved flag collected on the way decides whether the touch
 * ends as a drop or as a click. back() flies to orgPosition, so the owner stores that position
 * beforehand.
 */
#include "Depends/Extension/DragNode.h"

#include <cmath>

#include "kiln/action/CallFunc.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// How far (points, on either axis) a finger must travel for a drag.
constexpr float kDragDistance = 10.0f;

// Shared by the three factories: runs the given init on a fresh node and returns it autoreleased,
// or releases it and returns null when init fails. A failed nothrow allocation also ends in null.
template <class Init>
DragNode* build(DragNode* node, Init init)
{
    if (node && init(node)) {
        node->autorelease();
        return node;
    }
    if (node)
        node->release();
    return nullptr;
}

}  // namespace

DragNode* DragNode::create(const std::string& path)
{
    return build(new (std::nothrow) DragNode(), [&](DragNode* n) { return n->init(path); });
}

DragNode* DragNode::createWithSpriteFrameName(const std::string& frameName)
{
    return build(new (std::nothrow) DragNode(), [&](DragNode* n) { return n->initWithSpriteFrameName(frameName); });
}

DragNode* DragNode::create(Texture2D* texture)
{
    return build(new (std::nothrow) DragNode(), [&](DragNode* n) { return n->initWithTexture(texture); });
}

DragNode::~DragNode()
{
    // onEnter took a reference on the listener. onExit normally gives it back and clears the
    // pointer, so this runs only for a node destroyed with its listener still set. The listener's
    // lambdas hold a raw `this` and must not outlive the node.
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
}

bool DragNode::init()
{
    if (!Node::init())
        return false;
    userState = 0;
    movable = true;
    swallowTouches = true;
    return true;
}

// A free function, so the protected members come in by reference. A null sprite makes the whole
// init fail, and build() then returns null. The action point starts at the sprite's anchor: a 100
// x 80 sprite anchored at 0.5, 0.5 gives 50, 40.
static bool adoptSprite(DragNode* node, Sprite* sprite, Sprite*& field, Vec2& actionPoint)
{
    if (!sprite)
        return false;
    field = sprite;
    node->addChild(sprite);
    actionPoint = sprite->getAnchorPointInPoints();
    node->setContentSize(sprite->getContentSize());
    return true;
}

bool DragNode::init(const std::string& path)
{
    // The base init runs first; if it fails, && skips the sprite's creation altogether. The two
    // inits below work the same way.
    return init() && adoptSprite(this, Sprite::create(path), dragSprite, actionPoint);
}

bool DragNode::initWithSpriteFrameName(const std::string& frameName)
{
    return init() && adoptSprite(this, Sprite::createWithSpriteFrameName(frameName), dragSprite, actionPoint);
}

bool DragNode::initWithTexture(Texture2D* texture)
{
    return init() && adoptSprite(this, Sprite::createWithTexture(texture), dragSprite, actionPoint);
}

void DragNode::onEnter()
{
    Node::onEnter();
    // A listener left from an earlier enter is dropped first, otherwise the node would hear every
    // touch twice and lose a reference.
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
    touchListener = EventListenerTouchOneByOne::create();
    // The raw member pointer owns this reference; onExit, the destructor or the next onEnter
    // releases it.
    touchListener->retain();
    // The flag is read only here, so a later change to swallowTouches takes effect at the next
    // onEnter.
    touchListener->setSwallowTouches(swallowTouches);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return ccTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { ccTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { ccTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { ccTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void DragNode::onExit()
{
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
    // With the listener gone no end or cancel can arrive to free the claim, so it is dropped here.
    activeTouchId = -1;
    Node::onExit();
}

void DragNode::setDragSprite(Sprite* sprite)
{
    // The node may be the sprite's only owner: hold it while the old one
    // (perhaps the same sprite) comes out.
    RefPtr<Sprite> keep(sprite);
    if (dragSprite && dragSprite->getParent())
        dragSprite->removeFromParent();
    dragSprite = sprite;
    // Null leaves the node without a picture but with its last content size; getTouchRect() then
    // assumes an anchor of 0.5, 0.5.
    if (!sprite)
        return;
    addChild(sprite, -1);
    setContentSize(sprite->getContentSize());
}

Rect DragNode::getTouchRect() const
{
    // The scale is applied here and again by the node's own transform, and
    // only the corner is taken to world space: screens size their props
    // for exactly this box.
    const Size& size = getContentSize();
    Vec2 anchor = dragSprite ? dragSprite->getAnchorPoint() : Vec2(0.5f, 0.5f);
    // A 100 x 80 node at scale 2 with a sprite anchor of 0.5, 0.5 gives x -100, y -80, width 200,
    // height 160 before the node's transform is applied.
    Rect local(-size.width * getScaleX() * anchor.x, -size.height * getScaleY() * anchor.y,
               size.width * getScaleX(), size.height * getScaleY());
    Rect inParent = getNodeToParentAffineTransform().apply(local);
    if (getParent())
        inParent.origin = getParent()->convertToWorldSpace(inParent.origin);
    return inParent;
}

bool DragNode::ccTouchBegan(Touch* touch, Event* event)
{
    if (!touchEnabled)
        return false;
    // A touch the engine dropped (a screen switch) ends nothing; the node is
    // free again once its listener holds no claim.
    if (activeTouchId >= 0 && touchListener && touchListener->getClaimedCount() == 0)
        activeTouchId = -1;
    // A second finger must not disturb the drag under way.
    if (activeTouchId >= 0)
        return false;
    // Reset only after the claim checks, so a declined second finger cannot wipe the flags or the
    // start point of the running drag.
    moved = false;
    moving = false;
    Vec2 location = touch->getLocation();
    touchStart = location;
    if (!getTouchRect().containsPoint(location))
        return false;
    // The touch is claimed only once it has hit the rectangle; a miss returns false with the id
    // still at -1.
    activeTouchId = touch->getId();
    log("contain");
    report(touchBeganCallback);
    return true;
}

void DragNode::ccTouchMoved(Touch* touch, Event* event)
{
    if (touch->getId() != activeTouchId)
        return;
    if (!touchEnabled || !movable)
        return;
    Vec2 delta = touch->getDelta();
    Vec2 newPos = getPosition() + delta;
    Vec2 worldNew = getParent() ? getParent()->convertToWorldSpace(newPos) : newPos;

    // Travel is measured from the start point, not summed. moved latches while moving is worked
    // out anew: a finger that goes 12 points out and comes back to 3 leaves moved true and moving
    // false.
    Vec2 travel = touch->getLocation() - touchStart;
    if (std::fabs(travel.x) > kDragDistance || std::fabs(travel.y) > kDragDistance)
        moved = true;
    moving = std::fabs(travel.x) >= kDragDistance || std::fabs(travel.y) >= kDragDistance;

    if (limitRect.equals(Rect::ZERO) || limitRect.containsPoint(worldNew)) {
        setPosition(newPos);
    } else {
        // Each axis is clamped by itself, so the node slides along an edge. With a limit of x 0 to
        // 500, a world x of 520 becomes 500 while y still follows the finger.
        Vec2 clamped = worldNew;
        clamped.x = std::fmin(std::fmax(clamped.x, limitRect.getMinX()), limitRect.getMaxX());
        clamped.y = std::fmin(std::fmax(clamped.y, limitRect.getMinY()), limitRect.getMaxY());
        // The limit is a world rectangle: bring the point back into the
        // parent's space, which matters under a moved or scaled parent.
        setPosition(getParent() ? getParent()->convertToNodeSpace(clamped) : clamped);
    }
    // This is the finger's own delta, even when the limit shortened the node's step.
    offset = delta;
    report(touchMovedCallback);
}

void DragNode::ccTouchEnded(Touch* touch, Event* event) { finishTouch(touch); }

void DragNode::ccTouchCancelled(Touch* touch, Event* event) { finishTouch(touch); }

// Ends and cancels are treated alike. The claim is freed before the touchEnabled check, so a node
// disabled in mid-drag reports nothing yet can be grabbed again once enabled.
void DragNode::finishTouch(Touch* touch)
{
    if (touch->getId() != activeTouchId)
        return;
    activeTouchId = -1;
    if (!touchEnabled)
        return;
    // ccTouchMoved returns before setting moved while movable is false, so a touch spent wholly in
    // that state ends as a click.
    if (moved) {
        log("=========dragNodeMoveEnd ===");
        report(touchEndedCallback);
    } else {
        log("=========dragNodeClicked ===");
        report(clickedCallback);
    }
}

void DragNode::report(const DragCallback& callback)
{
    // Calling an empty std::function would throw; the check makes each callback optional.
    if (callback)
        callback(this, getWorldSpaceActionPoint());
}

void DragNode::setOrgPositionDefault() { orgPosition = getPosition(); }

Vec2 DragNode::getWorldSpaceActionPoint() const
{
    return dragSprite ? dragSprite->convertToWorldSpace(actionPoint) : convertToWorldSpace(actionPoint);
}

void DragNode::back(int zOrder, std::function<void()> done)
{
    stopAllActions();
    // The z-order changes only on landing, so the node keeps its drawing order during the flight.
    // Stopping the node's actions earlier, as another back() does, also drops this z-order change
    // and `done`.
    runAction(Sequence::create(EaseElasticOut::create(MoveTo::create(1.0f, orgPosition), 0.3f),
                               CallFunc::create([this, zOrder, done]() {
                                   setLocalZOrder(zOrder);
                                   if (done)
                                       done();
                               })));
}
