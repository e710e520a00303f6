#pragma once
#include <functional>
#include <vector>

#include "kiln/event/EventListener.h"

namespace kiln {
class Event;
class Touch;

// Touches one at a time. onTouchBegan answers whether the listener claims the
// touch; only a claimed touch brings it moved, ended and cancelled. With
// swallowing on, a claimed touch is not offered to lower listeners.
class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    // Kept by the dispatcher: the touches this listener claimed.
    bool hasClaimed(const Touch* touch) const;
    void claim(Touch* touch);
    void unclaim(const Touch* touch);
    void unclaimAll() { _claimed.clear(); }
    size_t getClaimedCount() const { return _claimed.size(); }

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}

private:
    bool _swallow = false;
    std::vector<Touch*> _claimed;
};

}  // namespace kiln
