/*
 * Pairs one phase with the touches it concerns; the vector is copied but the touches are not
 * retained here, so they must outlive their use through the event.
 */
#pragma once
#include <vector>

#include "kiln/event/Event.h"

namespace kiln {
class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, const std::vector<Touch*>& touches)
        : Event(Type::TOUCH), _code(code), _touches(touches) {}

    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace kiln
