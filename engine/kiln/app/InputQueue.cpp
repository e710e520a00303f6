/*
 * Buffers touches and keys, then replays them in order through the event dispatcher when
 * dispatchPending is called. A finger's Touch is made on its down, kept in a map under its id with
 * one reference owned by the queue, and released when the finger ends or is dropped.
 */
#include "kiln/app/InputQueue.h"

#include "kiln/event/EventDispatcher.h"
#include "kiln/event/Touch.h"

namespace kiln {

InputQueue::~InputQueue()
{
    clear();
}

void InputQueue::pushTouch(TouchPhase phase, int id, float x, float y)
{
    _pending.push_back({false, phase, id, Vec2(x, y), KeyCode::NONE, false});
}

void InputQueue::pushKey(KeyCode key, bool pressed)
{
    _pending.push_back({true, TouchPhase::DOWN, 0, Vec2(), key, pressed});
}

void InputQueue::dispatchPending(EventDispatcher* dispatcher)
{
    std::vector<Item> items;
    // Swapping empties the queue first, so input pushed by a handler goes into the fresh list and
    // cannot disturb this loop.
    items.swap(_pending);
    for (const Item& item : items) {
        if (item.isKey) {
            dispatcher->dispatchKey(item.key, item.pressed);
            continue;
        }
        auto it = _active.find(item.id);
        if (item.phase == TouchPhase::DOWN) {
            if (it != _active.end()) {
                dispatcher->forgetTouch(it->second);
                it->second->release();
                _active.erase(it);
            }
            auto* touch = new Touch();
            touch->setTouchInfo(item.id, item.location);
            _active[item.id] = touch;
            // The extra reference keeps the touch alive through dispatch even if a handler calls
            // dropActiveTouches.
            touch->retain();
            dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, touch);
            touch->release();
            continue;
        }
        if (it == _active.end())
            continue;
        Touch* touch = it->second;
        touch->moveTo(item.location);
        if (item.phase == TouchPhase::MOVE) {
            touch->retain();
            dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, touch);
            touch->release();
            continue;
        }
        // Erased before dispatch, so the map's reference now belongs to this function and a drop
        // from inside a handler cannot release it a second time.
        _active.erase(it);
        dispatcher->dispatchTouch(item.phase == TouchPhase::UP ? EventTouch::EventCode::ENDED
                                                               : EventTouch::EventCode::CANCELLED,
                                  touch);
        dispatcher->forgetTouch(touch);
        touch->release();
    }
}

void InputQueue::dropActiveTouches(EventDispatcher* dispatcher)
{
    for (auto& entry : _active) {
        if (dispatcher)
            dispatcher->forgetTouch(entry.second);
        entry.second->release();
    }
    _active.clear();
}

void InputQueue::clear()
{
    _pending.clear();
    dropActiveTouches(nullptr);
}

}  // namespace kiln
