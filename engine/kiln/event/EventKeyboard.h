/*
 * Carries one key and whether it went down or up, both set at construction, to whoever receives
 * the event.
 */
#pragma once
#include "kiln/event/Event.h"
#include "kiln/event/KeyCode.h"

namespace kiln {

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), _key(key), _pressed(pressed) {}

    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

}  // namespace kiln
