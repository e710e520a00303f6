#pragma once
#include <functional>
#include <string>
#include <vector>

#include "dynAny.h"
#include "kiln/node/Component.h"

class OperateListner;

// A behaviour component that tells listeners about what it does. Listeners
// are kept per event name, called in the order they were added; a listener
// added or removed while an event is being sent takes effect from the next
// event.
class RJComponent : public kiln::Component {
public:
    using Listener = std::function<void(RJComponent* component, OperateListner* event)>;

    static RJComponent* create();
    bool init() override;

    void addListners(const std::string& eventName, const Listener& listener);
    void removeListners(const std::string& eventName);
    bool hasListners(const std::string& eventName) const;

    // Calls every listener of the event at once, with the payload.
    void dispatchEvent(const std::string& eventName, const dynAny& data = dynAny());

protected:
    RJComponent() = default;

    struct Entry {
        std::string eventName;
        Listener listener;
    };
    std::vector<Entry> _listeners;
};
