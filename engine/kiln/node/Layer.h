#pragma once
#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Touch;

// A full-window node placed by its lower-left corner whatever its anchor
// (anchor in the middle, so it scales and turns about its centre).
//
// It can listen to touches itself: setTouchEnabled(true) registers a
// one-by-one listener for this layer that calls the virtual onTouch* methods
// (swallowing as set by setSwallowsTouches, off by default).
class Layer : public Node {
public:
    KILN_CREATE_FUNC(Layer)
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    Layer() = default;

private:
    EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _swallowsTouches = false;
};

}  // namespace kiln
