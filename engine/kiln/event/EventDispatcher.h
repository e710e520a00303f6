#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiln/event/EventTouch.h"
#include "kiln/event/KeyCode.h"

namespace kiln {
class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

// Hands events to listeners in priority order: fixed priorities below zero
// (lowest first), then scene-graph listeners by their node's drawing order,
// topmost first (a child drawn above its parent before it; global z-order
// counts first; hidden nodes keep their rank), then fixed priorities above
// zero. Equal ranks keep the order of registration.
//
// A scene-graph listener hears only while its node is in the running scene,
// on the stage and not paused. A listener registered during a dispatch does
// not hear the event being dispatched; one removed during a dispatch (or whose
// node goes) hears nothing more of it.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) listener for one custom event name.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Touch events go through dispatchTouch; this sends keyboard and custom ones.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchKey(KeyCode key, bool pressed);
    // One touch, one phase: began offers it to listeners until one swallows
    // it; moved, ended and cancelled reach the listeners that claimed it.
    void dispatchTouch(EventTouch::EventCode code, Touch* touch);
    // Drops every claim on the touch, without telling anyone.
    void forgetTouch(const Touch* touch);
    void forgetAllTouches();

    // While disabled nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    size_t getListenerCount() const { return _listeners.size(); }
    bool hasListener(const EventListener* listener) const;
    // The nodes whose one-by-one touch listeners would hear a touch now
    // (enabled, and their node on the stage and not paused), each once, in
    // the order of registration. Whether the node is visible or takes the
    // touch is for the caller to judge. Tools that look for what a player
    // could touch use it.
    std::vector<Node*> getTouchListenerNodes() const;

private:
    struct Cache {
        std::vector<EventListener*> sorted;
        uint64_t listenersVersion = ~0ull;
        uint64_t graphVersion = ~0ull;
        const Node* root = nullptr;
    };

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    // The listeners of one id in priority order, retained; release with
    // releaseSnapshot.
    std::vector<EventListener*> snapshot(const std::string& listenerId);
    static void releaseSnapshot(std::vector<EventListener*>& listeners);
    bool canHear(const EventListener* listener) const;
    void sortListeners(const std::string& listenerId, Cache& cache);
    void dispatchToListeners(const std::string& listenerId, Event* event,
                             const std::function<void(EventListener*)>& call);

    std::vector<EventListener*> _listeners;  // retained, in registration order
    std::unordered_map<std::string, Cache> _caches;
    std::unordered_map<const Node*, int> _listenersPerNode;
    uint64_t _listenersVersion = 0;
    uint64_t _nextOrder = 1;
    bool _enabled = true;
};

}  // namespace kiln
