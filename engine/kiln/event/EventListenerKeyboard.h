/*
 * Holds separate callbacks for key press and release, under one id shared by all keyboard
 * listeners.
 */
#pragma once
#include <functional>

#include "kiln/event/EventListener.h"
#include "kiln/event/KeyCode.h"

namespace kiln {
class Event;

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__keyboard";

    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    // One callback is enough, so test the other before calling it: an empty std::function throws.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

}  // namespace kiln
