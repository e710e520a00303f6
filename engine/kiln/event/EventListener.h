#pragma once
#include <cstdint>
#include <string>

#include "kiln/base/Ref.h"

namespace kiln {
class Node;

// Base of every listener. A listener is registered with the event dispatcher
// either for a node (scene-graph priority: heard only while the node is on the
// stage and not paused, ranked by the node's drawing order) or at a fixed
// priority (negative values before the scene-graph listeners, positive after).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // Listeners of one id hear the same events.
    const std::string& getListenerId() const { return _listenerId; }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Set up by the dispatcher.
    bool isRegistered() const { return _registered; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    uint64_t getRegistrationOrder() const { return _order; }
    void setRegistration(bool registered, Node* node, int fixedPriority, uint64_t order)
    {
        _registered = registered;
        _node = node;
        _fixedPriority = fixedPriority;
        _order = order;
    }

    // The callbacks this listener needs are set.
    virtual bool checkAvailable() const = 0;

protected:
    EventListener(Type type, const std::string& listenerId) : _type(type), _listenerId(listenerId) {}

private:
    Type _type;
    std::string _listenerId;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _order = 0;
};

}  // namespace kiln
