/*
 * Decides whether a widget claims a touch, follows that touch to its end and reports it to the
 * callbacks. Each handler records the position, updates the press state, calls this widget's own
 * callback and then passes the event to the nearest widget ancestor, which may take the touch
 * over. A takeover is noticed during a move and remembered in _pressTakenOver, so the release that
 * follows is reported as CANCELED. Touches can reach the handlers by two routes, the widget's own
 * listener and handleInterceptedTouch.
 */
#include "kiln/ui/Widget.h"

#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"

namespace kiln::ui {

bool Widget::init()
{
    if (!Node::init())
        return false;
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* touch, Event* event) {
        // An ancestor can meet the same touch twice, first through an inner widget and then
        // through its own listener; refusing it here keeps that to one press.
        if (isFollowingTouch(touch))
            return false;
        return onTouchBegan(touch, event);
    };
    _touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    _touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    _touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

// The node's destructor takes the listener off the dispatcher.
Widget::~Widget() = default;

void Widget::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Cleared directly, so onPressStateChanged does not run; onEnabledChanged is the one hook
    // called for the switch.
    if (!enabled)
        _highlighted = false;
    onEnabledChanged();
}

void Widget::setTouchEnabled(bool enabled) { _touchEnabled = enabled; }

void Widget::setSwallowTouches(bool swallow)
{
    // There is no listener before init(), so a call made that early is dropped, and init() then
    // switches swallowing on.
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _touchListener && _touchListener->isSwallowTouches(); }

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // Edges count as inside, so without this test a 0 x 0 box would still take a touch on its
    // corner.
    if (_contentSize.width <= 0 || _contentSize.height <= 0)
        return false;
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Widget::isInsideClippingAncestors(const Vec2& worldPoint) const
{
    // Starts at the parent: a widget's own clipping is no extra limit on touches to itself.
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->isClippingEnabled() && !w->hitTest(worldPoint))
            return false;
    }
    return true;
}

bool Widget::isVisibleOnStage() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool Widget::canTakeTouchAt(const Vec2& worldPoint) const
{
    return _enabled && _touchEnabled && isVisibleOnStage() && hitTest(worldPoint) &&
           isInsideClippingAncestors(worldPoint);
}

Widget* Widget::getParentWidget() const
{
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n))
            return w;
    return nullptr;
}

bool Widget::isFollowingTouch(const Touch*) const { return false; }

// A plain widget takes no touch over itself, so the question climbs until an override answers it
// or the widget ancestors run out, which gives false.
bool Widget::isTouchTakenOver(const Touch* touch) const
{
    Widget* parent = getParentWidget();
    return parent && parent->isTouchTakenOver(touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (Widget* parent = getParentWidget())
        parent->interceptTouchEvent(type, sender, touch);
}

void Widget::sendTouchEvent(TouchEventType type)
{
    // The callback may remove this widget, or replace itself.
    retain();
    TouchEventCallback touchCallback = _touchEventCallback;
    if (touchCallback)
        touchCallback(this, type);
    // _clickCallback is read only now, so a click handler set by the touch callback already gets
    // this click.
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback click = _clickCallback;
        click(this);
    }
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    _touchBeganPosition = touch->getLocation();
    _touchMovePosition = _touchBeganPosition;
    if (!canTakeTouchAt(_touchBeganPosition))
        return false;
    _pressTakenOver = false;
    // Found before the callback, which may take this widget off its parent.
    Widget* parent = getParentWidget();
    if (parent)
        parent->retain();
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
    if (parent) {
        parent->interceptTouchEvent(TouchEventType::BEGAN, this, touch);
        parent->release();
    }
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    _touchMovePosition = touch->getLocation();
    Widget* parent = getParentWidget();
    if (parent)
        parent->retain();
    // After a takeover the widget stays unpressed even if the finger comes back over it.
    setHighlighted(!_pressTakenOver && hitTest(_touchMovePosition));
    sendTouchEvent(TouchEventType::MOVED);
    if (parent) {
        parent->interceptTouchEvent(TouchEventType::MOVED, this, touch);
        // Asked after the ancestor has seen this move, since its handling of the move may be what
        // starts the drag. CANCELED is not sent yet: it comes with the end of the touch.
        if (!_pressTakenOver && parent->isTouchTakenOver(touch)) {
            _pressTakenOver = true;
            setHighlighted(false);
        }
        parent->release();
    }
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    _touchEndPosition = touch->getLocation();
    Widget* parent = getParentWidget();
    if (parent)
        parent->retain();
    // Released on the widget counts only while it still takes touches.
    bool ended = !_pressTakenOver && canTakeTouchAt(_touchEndPosition);
    setHighlighted(false);
    // Cleared only after `ended` has been worked out from it, and before the callback runs.
    _pressTakenOver = false;
    sendTouchEvent(ended ? TouchEventType::ENDED : TouchEventType::CANCELED);
    // The inner widget's end comes first; then the ancestor's release.
    if (parent) {
        parent->interceptTouchEvent(TouchEventType::ENDED, this, touch);
        parent->release();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    _touchEndPosition = touch->getLocation();
    Widget* parent = getParentWidget();
    if (parent)
        parent->retain();
    setHighlighted(false);
    _pressTakenOver = false;
    sendTouchEvent(TouchEventType::CANCELED);
    if (parent) {
        parent->interceptTouchEvent(TouchEventType::CANCELED, this, touch);
        parent->release();
    }
}

bool Widget::handleInterceptedTouch(TouchEventType type, Touch* touch, const Touch* followed)
{
    // A followed touch blocks a new one only while it has more than one holder. At a reference
    // count of 1 it no longer counts as live, and the new touch may begin in its place.
    if (type == TouchEventType::BEGAN)
        return (!followed || followed->getReferenceCount() == 1) && onTouchBegan(touch, nullptr);
    if (touch != followed)
        return false;
    if (type == TouchEventType::MOVED)
        onTouchMoved(touch, nullptr);
    else if (type == TouchEventType::ENDED)
        onTouchEnded(touch, nullptr);
    else
        onTouchCancelled(touch, nullptr);
    return true;
}

}  // namespace kiln::ui
