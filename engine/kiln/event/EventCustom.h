#pragma once
#include <string>

#include "kiln/event/Event.h"

namespace kiln {

// Sent when the program goes to the background and when it comes back.
inline constexpr const char* EVENT_COME_TO_BACKGROUND = "event_come_to_background";
inline constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& name, void* userData = nullptr)
        : Event(Type::CUSTOM), _name(name), _userData(userData) {}

    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _name;
    void* _userData;
};

}  // namespace kiln
