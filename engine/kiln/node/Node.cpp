/*
 * Runs the scene tree: ownership of children, life-cycle hooks, transforms, drawing, and the ties
 * from a node to its actions, timers, components and physics body. A parent retains its children
 * and keeps them sorted by z-order and then arrival, so visit can draw straight from the list.
 * Entering and leaving the stage starts in addChild and removeChild and passes down the subtree
 * through the hooks. Walks over children that call hooks use a retained copy of the list, since a
 * hook may change it. Actions and timers live in the director's managers, which are given the node
 * as their key.
 */
#include "kiln/node/Node.h"

#include <algorithm>
#include <cmath>

#include "kiln/action/Action.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Component.h"
#include "kiln/node/Scene.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsWorld.h"
#include "kiln/scheduler/ActionManager.h"
#include "kiln/scheduler/Scheduler.h"

namespace kiln {
namespace {

// Goes up with each insertion and each z-order change, so the newest arrival sorts last among
// siblings of equal z.
uint64_t s_nextArrival = 0;
// Goes up when the tree or its drawing order changes; comparing it with an earlier value tells
// whether something may have moved.
uint64_t s_graphVersion = 0;

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

// Drawing order among siblings: z-order, then arrival.
bool drawsBefore(const Node* a, const Node* b)
{
    if (a->getLocalZOrder() != b->getLocalZOrder())
        return a->getLocalZOrder() < b->getLocalZOrder();
    // A node at z 0 with arrival 7 draws before one at z 1 with arrival 3; at equal z the smaller
    // arrival draws first.
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

// A retained copy of a child list, for walks during which children may go.
struct ChildrenCopy {
    explicit ChildrenCopy(const std::vector<Node*>& children) : nodes(children)
    {
        // Copying the vector copies only addresses; the retain keeps the nodes alive until the
        // walk ends. A node detached meanwhile is still in the copy, so walks that need a current
        // child check _parent again.
        for (Node* n : nodes)
            n->retain();
    }
    ~ChildrenCopy()
    {
        for (Node* n : nodes)
            n->release();
    }
    std::vector<Node*> nodes;
};

}  // namespace

uint64_t Node::getSceneGraphVersion() { return s_graphVersion; }

Node::Node() = default;

Node::~Node()
{
    for (Node* child : _children) {
        // A child that someone else still holds outlives this node, so its parent pointer must not
        // stay behind.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_userObject)
        _userObject->release();
    // No hooks from here: whatever they reach of this node is half gone.
    for (Component* c : _components) {
        c->setOwner(nullptr);
        c->release();
    }
    _components.clear();
    // The body may outlive the node too, and its transform listener captures this, so the listener
    // and the owner pointer have to be cleared.
    dropPhysicsBody();
    Director* director = Director::getInstance();
    // The managers were given the bare address of this node, so its entries have to go before the
    // memory does.
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getScheduler()->unscheduleComponents(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) {
        log("Node::addChild: no child");
        return;
    }
    if (child->_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    // Linked in before the hooks run, so that onEnter can reach the parent and the root;
    // joinPhysicsWorld finds the scene that way.
    insertChild(child, localZOrder);
    if (_running) {
        child->onEnter();
        // A child added during the transition is skipped here and gets this hook later, when the
        // parent passes it on.
        if (_transitionFinished)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // Set before the add, so the child's onEnter already sees the tag.
    if (child)
        child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child)
        child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // The tree's reference to the child, given back in detachChild or in the parent's destructor.
    child->retain();
    // z-order and arrival must be in place before the search below, because drawsBefore reads
    // them. Among siblings at z 0, 0 and 2, a new child at z 0 lands at index 2.
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_nextArrival;
    child->_parent = this;
    // The newest arrival goes after every sibling of the same or lower z-order.
    auto at = std::upper_bound(_children.begin(), _children.end(), child, drawsBefore);
    _children.insert(at, child);
    ++s_graphVersion;
}

// Looks at direct children only and in drawing order, so of several with the same tag the one
// drawn first is returned.
Node* Node::getChildByTag(int tag) const
{
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    // An empty name finds nothing, instead of matching the first child without a name.
    if (name.empty())
        return nullptr;
    for (Node* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->_parent != this)
        return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end())
        return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

// Runs the exit hooks and the clean-up while the child is still attached, so they can reach the
// parent and the scene, and unlinks it afterwards.
void Node::detachChild(Node* child, size_t, bool cleanup)
{
    // Held for the whole method: a hook may remove the child itself and give back the tree's
    // reference, yet the child is still used below.
    child->retain();
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, which suits a node that is about to
    // move to another parent.
    if (cleanup)
        child->cleanup();
    // The hooks may have moved things; find it again.
    auto it = std::find(_children.begin(), _children.end(), child);
    // When a hook has already detached or moved the child, this is skipped, so the tree's
    // reference is not given back twice.
    if (it != _children.end() && child->_parent == this) {
        _children.erase(it);
        child->_parent = nullptr;
        child->release();
        ++s_graphVersion;
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByName: no child named '%s'", name.c_str());
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // An exit hook may take siblings away, hence the parent check in the loop. Children that hooks
    // add during the walk are not in the copy and stay.
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        if (child->_parent == this)
            removeChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->_parent != this)
        return;
    child->setLocalZOrder(localZOrder);
}

void Node::sortAllChildren()
{
    // Children are kept in drawing order as they come; this only repairs an
    // order broken from outside.
    if (!std::is_sorted(_children.begin(), _children.end(), drawsBefore)) {
        std::sort(_children.begin(), _children.end(), drawsBefore);
        ++s_graphVersion;
    }
    _reorderDirty = false;
}

// Stops the actions and timers of this node and then of its whole subtree. Components stay
// attached.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        child->cleanup();
}

// --- identity ---

void Node::setLocalZOrder(int z)
{
    _localZOrder = z;
    // A new arrival number is taken even when z stays the same, so the node moves behind its
    // equals: setting z 0 on the first of three siblings at z 0 makes it draw last.
    _orderOfArrival = ++s_nextArrival;
    if (_parent) {
        // Found by address and taken out first, because with its new key the list may no longer be
        // sorted, and the binary search needs a sorted list. The pointer only changes place, so
        // the reference count stays as it is.
        auto& siblings = _parent->_children;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end())
            siblings.erase(it);
        siblings.insert(std::upper_bound(siblings.begin(), siblings.end(), this, drawsBefore), this);
    }
    ++s_graphVersion;
}

void Node::setGlobalZOrder(float z)
{
    if (_globalZOrder == z)
        return;
    _globalZOrder = z;
    ++s_graphVersion;
}

void Node::setUserObject(Ref* object)
{
    if (object == _userObject)
        return;
    // Retained before the old object is released, in case the old one holds the last reference to
    // the new one.
    if (object)
        object->retain();
    if (_userObject)
        _userObject->release();
    _userObject = object;
}

// --- geometry ---

void Node::setPosition(const Vec2& position)
{
    _position = position;
    // Moving the node carries its body along, except while takePhysicsBodyTransform is copying the
    // body's pose here; placing it then would feed the result back into the body.
    if (_physicsBody && !_physicsWritingBack)
        placePhysicsBody();
}

void Node::setScale(float scale)
{
    _scaleX = _scaleY = scale;
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setScaleX(float scaleX) { _scaleX = scaleX; }
void Node::setScaleY(float scaleY) { _scaleY = scaleY; }
void Node::setRotation(float degrees)
{
    _rotation = degrees;
    if (_physicsBody && !_physicsWritingBack)
        placePhysicsBody();
}

void Node::setRotation3D(const Vec3& degrees)
{
    _rotationX3D = degrees.x;
    _rotationY3D = degrees.y;
    // The turn about z is the ordinary rotation, the same field that setRotation writes.
    _rotation = degrees.z;
    if (_physicsBody && !_physicsWritingBack)
        placePhysicsBody();
}

Vec3 Node::getRotation3D() const { return Vec3(_rotationX3D, _rotationY3D, _rotation); }

void Node::setSkewX(float degrees) { _skewX = degrees; }
void Node::setSkewY(float degrees) { _skewY = degrees; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const
{
    // In the node's own unscaled units: anchor (0.5, 0.5) on a 200 x 100 node gives (100, 50).
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

Rect Node::getBoundingBox() const
{
    return getNodeToParentAffineTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    // translate(position) * rotate * skew * scale * translate(-anchor)
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // In this mode _position names the lower-left corner. Adding the anchor here cancels its
    // subtraction at the end for an unscaled, unturned node, while scale and rotation still pivot
    // on the anchor.
    if (_ignoreAnchorPointForPosition)
        origin += anchor;

    // Turns about x and y show as a foreshortening of the other axis.
    float sx = _scaleX, sy = _scaleY;
    // A turn of 60 degrees halves the width, as its cosine is 0.5. Beyond 90 degrees the cosine is
    // negative and the node shows mirrored.
    if (_rotationY3D != 0)
        sx *= std::cos(_rotationY3D * kDegToRad);
    if (_rotationX3D != 0)
        sy *= std::cos(_rotationX3D * kDegToRad);

    // Clockwise with y up.
    float cr = 1, sr = 0;
    if (_rotation != 0) {
        float r = _rotation * kDegToRad;
        cr = std::cos(r);
        sr = std::sin(r);
    }
    float kx = 0, ky = 0;
    if (_skewX != 0)
        kx = std::tan(_skewX * kDegToRad);
    if (_skewY != 0)
        ky = std::tan(_skewY * kDegToRad);
    // rotate * skew * scale, multiplied out.
    float a = (cr + sr * ky) * sx;
    float b = (cr * ky - sr) * sx;
    float c = (cr * kx + sr) * sy;
    float d = (cr - sr * kx) * sy;
    // The translation puts the anchor exactly on origin. As a check of the signs, 90 degrees
    // without skew at scale 1 gives a 0, b -1, c 1, d 0, so (1, 0) goes to (0, -1): right turns to
    // down, which is clockwise.
    return AffineTransform(a, b, c, d, origin.x - (a * anchor.x + c * anchor.y),
                           origin.y - (b * anchor.x + d * anchor.y));
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    return getNodeToParentAffineTransform().inverse();
}

AffineTransform Node::getNodeToWorldAffineTransform() const
{
    AffineTransform t = getNodeToParentAffineTransform();
    // Goes from the nearest parent outwards, putting each parent's transform on the left. Nothing
    // is cached, so the cost grows with the depth of the node.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentAffineTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return getNodeToWorldAffineTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeAffineTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldAffineTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // Measures from the anchor instead of the corner: with the anchor at (50, 50), the node point
    // (60, 50) becomes (10, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- look ---

void Node::setVisible(bool visible) { _visible = visible; }
void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }
void Node::setColor(const Color3B& color) { _color = color; }

namespace {
// Multiplies two values of 0 to 255 as fractions of 255, rounding to nearest. 128 with 128 gives
// (16384 + 127) / 255 = 64, and 255 leaves the other value unchanged.
uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }
}  // namespace

uint8_t Node::getDisplayedOpacity() const
{
    // Asking for the parent's displayed value carries the product up the tree until a parent does
    // not cascade. This is the same rule visit applies on the way down.
    if (_parent && _parent->_cascadeOpacity)
        return mul8(_opacity, _parent->getDisplayedOpacity());
    return _opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (_parent && _parent->_cascadeColor) {
        Color3B p = _parent->getDisplayedColor();
        return Color3B(mul8(_color.r, p.r), mul8(_color.g, p.g), mul8(_color.b, p.b));
    }
    return _color;
}

// --- life cycle ---

void Node::onEnter()
{
    _transitionFinished = false;
    // Set before any hook runs, so a child that a component adds in its onEnter enters through
    // addChild. The _running check in the loop below then keeps it from entering twice.
    _running = true;
    if (_physicsBody)
        joinPhysicsWorld();
    for (Component* c : _components)
        c->onEnter();
    actionManager()->onTargetEnter(this);
    scheduler()->onTargetEnter(this);
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        if (child->_parent == this && !child->_running)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the walk: a child added by a hook during it is not in the copy and gets this call
    // from addChild instead.
    _transitionFinished = true;
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        if (child->_parent == this)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        if (child->_parent == this)
            child->onExitTransitionDidStart();
}

void Node::onExit()
{
    // The reverse of onEnter: children leave first, while this node still counts as running and
    // its body is still in the world.
    ChildrenCopy copy(_children);
    for (Node* child : copy.nodes)
        if (child->_parent == this && child->_running)
            child->onExit();
    _running = false;
    _transitionFinished = false;
    if (_physicsBody)
        leavePhysicsWorld();
    for (Component* c : _components)
        c->onExit();
}

// --- actions ---

Action* Node::runAction(Action* action)
{
    actionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const
{
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers ---

void Node::scheduleUpdate() { scheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

bool Node::isUpdateScheduled() const { return scheduler()->isUpdateScheduled(this); }

void Node::update(float) {}

void Node::schedule(const TimerCallback& callback, const std::string& key, float interval, unsigned repeat,
                    float delay)
{
    scheduler()->schedule(this, key, callback, interval, repeat, delay);
}

void Node::scheduleOnce(const TimerCallback& callback, float delay, const std::string& key)
{
    scheduler()->schedule(this, key, callback, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// Sets the flag of this node alone; nothing is passed on to the children.
void Node::pause() { _paused = true; }

void Node::resume() { _paused = false; }

// --- components ---

bool Node::addComponent(Component* component)
{
    if (!component) {
        log("Node::addComponent: no component");
        return false;
    }
    if (component->getOwner()) {
        log("Node::addComponent: the component already has an owner");
        return false;
    }
    // Given names must be unique on a node because lookup and removal go by name. Unnamed
    // components may repeat.
    if (!component->getName().empty() && getComponent(component->getName())) {
        log("Node::addComponent: a component named '%s' is already there", component->getName().c_str());
        return false;
    }
    component->retain();
    _components.push_back(component);
    // The owner is set before the hooks so they can use it. On a node already on the stage onEnter
    // follows at once, since the node's own onEnter has passed.
    component->setOwner(this);
    component->onAdd();
    if (_running)
        component->onEnter();
    scheduler()->scheduleComponents(this);
    return true;
}

bool Node::removeComponent(const std::string& name)
{
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&name](const Component* c) { return c->getName() == name; });
    if (it == _components.end())
        return false;
    Component* c = *it;
    // Taken out before the hooks, so they no longer find it by name. The reference from
    // addComponent keeps it alive until the release below.
    _components.erase(it);
    if (_running)
        c->onExit();
    c->onRemove();
    c->setOwner(nullptr);
    c->release();
    if (_components.empty())
        scheduler()->unscheduleComponents(this);
    return true;
}

Component* Node::getComponent(const std::string& name) const
{
    for (Component* c : _components)
        if (c->getName() == name)
            return c;
    return nullptr;
}

void Node::removeAllComponents()
{
    std::vector<Component*> components;
    // Emptying the member list first means a hook that looks up or removes components cannot
    // disturb this walk.
    components.swap(_components);
    for (Component* c : components) {
        if (_running)
            c->onExit();
        c->onRemove();
        c->setOwner(nullptr);
        c->release();
    }
    scheduler()->unscheduleComponents(this);
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- physics ---

void Node::setPhysicsBody(PhysicsBody* body)
{
    if (body == _physicsBody)
        return;
    if (body && body->getOwner() && body->getOwner() != this) {
        log("Node::setPhysicsBody: the body is carried by another node");
        return;
    }
    if (body && body->getWorld()) {
        log("Node::setPhysicsBody: the body is already in a world");
        return;
    }
    // The old body goes only after the checks above, so a refused body leaves the current one in
    // place.
    dropPhysicsBody();
    if (!body)
        return;
    body->retain();
    _physicsBody = body;
    body->setOwner(this);
    // Brings the body's motion back to the node.
    body->setTransformListener([this](PhysicsBody*) { takePhysicsBodyTransform(); });
    placePhysicsBody();
    if (_running)
        joinPhysicsWorld();
}

void Node::dropPhysicsBody()
{
    if (!_physicsBody)
        return;
    // Comes first because it still needs _physicsBody to take the body out of the world.
    leavePhysicsWorld();
    _physicsBody->setTransformListener(nullptr);
    _physicsBody->setOwner(nullptr);
    _physicsBody->release();
    _physicsBody = nullptr;
}

// The body sits at the node's anchor point in world space, not at its corner.
Vec2 Node::physicsBodyWorldPoint() const { return convertToWorldSpace(getAnchorPointInPoints()); }

float Node::physicsBodyWorldRotation() const
{
    // Only the ordinary turns count: turns about x and y are drawing.
    float degrees = 0;
    // A node at 15 degrees under a parent at 30 gives 45. Scale and skew play no part.
    for (const Node* n = this; n; n = n->_parent)
        degrees += n->_rotation;
    return degrees;
}

void Node::placePhysicsBody()
{
    // The pose handed to the body is remembered, so updatePhysicsBodyTransform can tell later
    // whether the node has moved.
    _physicsPlacedPoint = physicsBodyWorldPoint();
    _physicsPlacedRotation = physicsBodyWorldRotation();
    _physicsBody->setPosition(_physicsPlacedPoint);
    _physicsBody->setRotation(_physicsPlacedRotation);
}

// Catches moves that bypass this node's setters, such as an ancestor being moved or turned, by
// comparing the world pose with the one last recorded.
void Node::updatePhysicsBodyTransform()
{
    if (!_physicsBody)
        return;
    // The pose is worked out the same way each time, so a node that did not
    // move compares equal and its body keeps the place the step gave it.
    if (physicsBodyWorldPoint() != _physicsPlacedPoint || physicsBodyWorldRotation() != _physicsPlacedRotation)
        placePhysicsBody();
}

void Node::takePhysicsBodyTransform()
{
    // Only a dynamic body drives its node; for other bodies the node's place leads.
    if (!_physicsBody || !_physicsBody->isDynamic())
        return;
    Vec2 point = _physicsBody->getPosition();
    // The body's point is in world space, while _position is in the parent's.
    Vec2 local = _parent ? _parent->convertToNodeSpace(point) : point;
    // Here _position means the corner but the body sits at the anchor: a body at (200, 100) with
    // an anchor offset of (50, 50) gives position (150, 50).
    if (_ignoreAnchorPointForPosition)
        local -= getAnchorPointInPoints();
    // The body's rotation is a world angle, so the parent's part is taken off: 45 under a parent
    // at 30 leaves 15.
    float parentDegrees = _parent ? _parent->physicsBodyWorldRotation() : 0;
    _physicsWritingBack = true;
    setPosition(local);
    setRotation(_physicsBody->getRotation() - parentDegrees);
    _physicsWritingBack = false;
    // Worked out again from the node and not copied from the body. Rounding can make the two
    // differ slightly, and updatePhysicsBodyTransform would take that for a move and place the
    // body again.
    _physicsPlacedPoint = physicsBodyWorldPoint();
    _physicsPlacedRotation = physicsBodyWorldRotation();
}

void Node::joinPhysicsWorld()
{
    // A set _physicsScene means the body has already joined.
    if (_physicsScene || !_physicsBody)
        return;
    Node* root = this;
    while (root->_parent)
        root = root->_parent;
    auto* scene = dynamic_cast<Scene*>(root);
    if (!scene || !scene->getPhysicsWorld())
        return;  // inert, keeping its settings and velocity
    // The node or an ancestor may have moved while off the stage, so the body is brought up to
    // date before it enters the world.
    updatePhysicsBodyTransform();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->addBody(_physicsBody);
    if (_physicsBody->getWorld() != world)
        return;  // refused, and logged, by the world
    // Recorded only once the body is really in the world, so leavePhysicsWorld does nothing for a
    // body that was refused.
    _physicsScene = scene;
    scene->addPhysicsNode(this);
}

void Node::leavePhysicsWorld()
{
    if (!_physicsScene)
        return;
    // Goes through the scene stored on joining and not through the root, so it also works once the
    // parent link has been cleared.
    if (PhysicsWorld* world = _physicsScene->getPhysicsWorld())
        world->removeBody(_physicsBody);
    _physicsScene->removePhysicsNode(this);
    _physicsScene = nullptr;
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor)
{
    // Returning here hides the whole subtree, whatever the children's own flags say.
    if (!_visible)
        return;
    AffineTransform transform = parentTransform.concat(getNodeToParentAffineTransform());
    uint8_t opacity = mul8(_opacity, parentOpacity);
    Color3B color(mul8(_color.r, parentColor.r), mul8(_color.g, parentColor.g), mul8(_color.b, parentColor.b));
    // What the children inherit: our look when we cascade it, untouched otherwise.
    uint8_t childOpacity = _cascadeOpacity ? opacity : 255;
    Color3B childColor = _cascadeColor ? color : Color3B::WHITE;

    // One index serves both loops because the list is sorted by z: children at -1, 0 and 3 draw as
    // the first child, this node, then the other two.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, transform, childOpacity, childColor);
    draw(renderer, transform, opacity, color);
    for (; i < _children.size(); ++i)
        _children[i]->visit(renderer, transform, childOpacity, childColor);
}

// A plain node has no picture of its own; subclasses such as LayerColor override this.
void Node::draw(Renderer*, const AffineTransform&, uint8_t, const Color3B&) {}

}  // namespace kiln
