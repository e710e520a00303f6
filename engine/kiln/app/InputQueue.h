#pragma once
#include <map>
#include <vector>

#include "kiln/event/KeyCode.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class EventDispatcher;
class Touch;

// Raw input waiting for the next frame. The desktop window and the test
// harness push into it; the director hands it to the event dispatcher at the
// start of the next frame, in the order it came. Locations are in world space
// (design points, y up).
class InputQueue {
public:
    enum class TouchPhase { DOWN, MOVE, UP, CANCEL };

    InputQueue() = default;
    ~InputQueue();
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    void pushTouch(TouchPhase phase, int id, float x, float y);
    void pushKey(KeyCode key, bool pressed);

    // Input pushed while dispatching waits for the next frame. Moves and ends
    // of a finger that is not down are ignored; a second down of the same
    // finger starts a new touch.
    void dispatchPending(EventDispatcher* dispatcher);
    // Throws the queued input away.
    void dropPending() { _pending.clear(); }
    // Forgets the fingers that are down: their later moves and ends are ignored.
    void dropActiveTouches(EventDispatcher* dispatcher);
    void clear();

    size_t getPendingCount() const { return _pending.size(); }
    size_t getActiveTouchCount() const { return _active.size(); }

private:
    struct Item {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        KeyCode key;
        bool pressed;
    };
    std::vector<Item> _pending;
    std::map<int, Touch*> _active;  // retained
};

}  // namespace kiln
