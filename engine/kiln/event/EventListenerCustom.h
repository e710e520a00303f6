/*
 * Ties a callback to one custom event name by turning the name into the listener id that the base
 * class stores, and runs the callback when invoked.
 */
#pragma once
#include <functional>
#include <string>

#include "kiln/event/EventListener.h"

namespace kiln {
class EventCustom;

// Hears custom events of one name.
class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);
    // The prefix keeps custom names apart from the built-in ids: an event named "__keyboard" gets
    // "__custom:__keyboard", not the keyboard listeners' id.
    static std::string listenerIdFor(const std::string& eventName) { return "__custom:" + eventName; }

    const std::string& getEventName() const { return _eventName; }
    void invoke(EventCustom* event) const
    {
        if (_callback)
            _callback(event);
    }
    bool checkAvailable() const override { return static_cast<bool>(_callback); }

protected:
    EventListenerCustom(const std::string& eventName, const std::function<void(EventCustom*)>& callback)
        : EventListener(Type::CUSTOM, listenerIdFor(eventName)), _eventName(eventName), _callback(callback) {}

private:
    std::string _eventName;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace kiln
