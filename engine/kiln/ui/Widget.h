#pragma once
#include <functional>

#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace kiln

namespace kiln::ui {

// The base of the touchable widgets. A widget hears touches through its own
// one-by-one listener, registered at its scene-graph priority (so a widget
// drawn above another is asked first). It claims a touch only when it and all
// its ancestors are visible, it is enabled and touch-enabled, and the touch
// lies inside its content box (in world space, so scale and rotation count)
// and inside every clipping widget around it. Opacity does not matter: a fully
// transparent widget still takes touches. A claimed touch is swallowed unless
// swallowing is switched off.
//
// The touch-event callback hears BEGAN when a touch is claimed, MOVED for each
// move, ENDED when the finger is lifted on the widget and CANCELED when it is
// lifted elsewhere, when the touch is cancelled, or when a scrolling widget
// around it took the touch over for a drag.
//
// A plain widget is not touch-enabled until told; Button and ScrollView are.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a picture comes from: a file, or a frame of the sprite-frame cache.
    enum class TextureResType { LOCAL, PLIST };

    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    KILN_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // --- switches ---
    // A disabled widget takes no touch and (for pictures) looks disabled.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // "Touchable": takes touches, without changing the look.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Pressed: a claimed touch is down and on the widget.
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

    // --- callbacks ---
    void addTouchEventListener(const TouchEventCallback& callback) { _touchEventCallback = callback; }
    // Called after ENDED.
    void addClickEventListener(const ClickCallback& callback) { _clickCallback = callback; }

    // --- hit testing ---
    // Inside the content box, edges included; an empty box holds nothing.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Inside every clipping widget among the ancestors.
    bool isInsideClippingAncestors(const Vec2& worldPoint) const;
    // This widget and every ancestor are visible.
    bool isVisibleOnStage() const;
    // Whether a touch at that point would be claimed now.
    bool canTakeTouchAt(const Vec2& worldPoint) const;
    // Widgets that cut their children to their own box.
    virtual bool isClippingEnabled() const { return false; }

    // World locations of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // --- touch handlers, called by the widget's listener ---
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A touch claimed by a widget inside this one: the inner widget tells its
    // nearest widget ancestor after its own handling, so that a scroll view
    // still scrolls when a button inside it swallowed the touch. Plain widgets
    // pass it on up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Whether this widget has taken the touch over (a scroll view dragging);
    // the inner widget then ends its press with CANCELED.
    virtual bool isTouchTakenOver(const Touch* touch) const;

    // The nearest ancestor that is a widget, or none.
    Widget* getParentWidget() const;

protected:
    Widget() = default;

    // For a widget that follows one touch of its own (`followed`, none while
    // it follows none) through touches an inner widget claimed: hands the
    // touch to this widget's own handlers when it begins and this widget
    // takes it (while it follows no other live touch), or when it is the
    // followed one. True when handled; otherwise the caller passes it on up.
    bool handleInterceptedTouch(TouchEventType type, Touch* touch, const Touch* followed);

    // The listener asks this before onTouchBegan: a touch this widget already
    // follows (one an inner widget passed up) is not claimed twice.
    virtual bool isFollowingTouch(const Touch* touch) const;
    // Look hooks.
    virtual void onPressStateChanged() {}
    virtual void onEnabledChanged() {}

    void sendTouchEvent(TouchEventType type);

    EventListenerTouchOneByOne* _touchListener = nullptr;
    TouchEventCallback _touchEventCallback;
    ClickCallback _clickCallback;
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _highlighted = false;
    // The current press was taken over by a scrolling ancestor.
    bool _pressTakenOver = false;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
};

}  // namespace kiln::ui
