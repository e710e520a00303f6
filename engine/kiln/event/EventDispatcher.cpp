/*
 * Keeps the registered listeners and hands them touch, key and custom events. Each dispatch takes
 * a retained snapshot of the listeners for one id, sorted by priority and drawing order, and
 * checks each listener again just before calling it. The sorted lists are cached per id and
 * rebuilt when the listeners, the scene graph or the running scene change. Touches add a second
 * stage: a listener that claims a touch at its beginning is the one that hears the rest of it.
 */
#include "kiln/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventCustom.h"
#include "kiln/event/EventKeyboard.h"
#include "kiln/event/EventListenerCustom.h"
#include "kiln/event/EventListenerKeyboard.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Caller.h"
#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"

namespace kiln {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

bool EventDispatcher::hasListener(const EventListener* listener) const
{
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

// Lists nodes in the order their listeners were registered, not in touch order, and each node once
// even if it has several listeners. Fixed-priority listeners have no node and are left out.
std::vector<Node*> EventDispatcher::getTouchListenerNodes() const
{
    std::vector<Node*> nodes;
    for (const EventListener* l : _listeners) {
        Node* node = l->getAssociatedNode();
        if (node && l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE && canHear(l) &&
            std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    return nodes;
}

// A node goes with priority 0 and a null node with a nonzero priority; the two public add methods
// keep to this, and canHear() and sortListeners() tell the kinds apart by the priority alone.
void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority)
{
    if (!listener) {
        log("EventDispatcher: no listener to add");
        return;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener has no callback, not added");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener already registered");
        return;
    }
    listener->retain();
    listener->setRegistration(true, node, fixedPriority, _nextOrder++);
    _listeners.push_back(listener);
    if (node)
        ++_listenersPerNode[node];
    // Makes every cached order stale, so the next snapshot sorts again and includes the newcomer.
    ++_listenersVersion;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    // A listener with priority 0 and no node would be taken for a scene-graph one, and canHear()
    // would turn it down every time.
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback)
{
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 puts these listeners after the scene-graph ones and ahead of fixed priorities of
    // 2 and up.
    addEventListenerWithFixedPriority(listener, 1);
    // Registration is refused when the listener has no usable callback; the caller then gets null.
    return listener->isRegistered() ? listener : nullptr;
}

// Works during a dispatch too: the running loop goes over its own retained snapshot, and canHear()
// skips a listener that is no longer registered. An unknown listener is ignored, since it is only
// compared by address before the early return.
void EventDispatcher::removeEventListener(EventListener* listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end())
        return;
    _listeners.erase(it);
    // Must come before setRegistration() below, which clears the node. With two listeners on a
    // node the count goes from 2 to 1, and the second removal erases the entry.
    if (Node* node = listener->getAssociatedNode()) {
        auto count = _listenersPerNode.find(node);
        if (count != _listenersPerNode.end() && --count->second <= 0)
            _listenersPerNode.erase(count);
    }
    listener->setRegistration(false, nullptr, 0, 0);
    if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    // The caches hold plain pointers without a reference, so they must be marked stale whenever a
    // listener is let go; otherwise a later snapshot could retain a destroyed one.
    ++_listenersVersion;
    // Last, because this may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    if (!target)
        return;
    // The per-node count spares a scan of all listeners for nodes that have none, which matters
    // when a large subtree is walked.
    if (_listenersPerNode.count(target)) {
        // Collected first, because removeEventListener() erases from the list being read.
        std::vector<EventListener*> doomed;
        for (EventListener* l : _listeners)
            if (l->getAssociatedNode() == target)
                doomed.push_back(l);
        for (EventListener* l : doomed)
            removeEventListener(l);
    }
    if (recursive) {
        // A copy, so the loop holds even if the child list changes during the removals.
        std::vector<Node*> children = target->getChildren();
        for (Node* child : children)
            removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    std::string id = EventListenerCustom::listenerIdFor(eventName);
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->getListenerId() == id)
            doomed.push_back(l);
    for (EventListener* l : doomed)
        removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> doomed = _listeners;
    for (EventListener* l : doomed)
        removeEventListener(l);
    _caches.clear();
}

// Asked right before each call rather than when the snapshot is taken, because an earlier listener
// may have removed or disabled this one, or paused its node. A fixed-priority listener needs only
// to be registered and enabled; a scene-graph one also needs its node running and not paused.
bool EventDispatcher::canHear(const EventListener* listener) const
{
    if (!listener->isRegistered() || !listener->isEnabled())
        return false;
    const Node* node = listener->getAssociatedNode();
    if (listener->getFixedPriority() != 0)
        return true;
    return node && node->isRunning() && !node->isPaused();
}

namespace {

// Numbers the wanted nodes in drawing order: children below zero, the node,
// then the rest. Visibility does not matter.
void rankInDrawingOrder(const Node* node, const std::unordered_set<const Node*>& wanted,
                        std::unordered_map<const Node*, size_t>& ranks, size_t& counter)
{
    // Relies on the children being in local z order: the first loop stops at the first child that
    // is not below zero. For a node A with children B (z -1) and C (z 0) the ranks are B 0, A 1, C
    // 2, so a touch is offered to C, then A, then B.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        rankInDrawingOrder(children[i], wanted, ranks, counter);
    if (wanted.count(node))
        ranks[node] = counter;
    // Counts nodes nobody asked about as well; only the relative order of the ranks matters.
    ++counter;
    for (; i < children.size(); ++i)
        rankInDrawingOrder(children[i], wanted, ranks, counter);
}

}  // namespace

// Builds the calling order: negative priorities, then scene-graph listeners, then positive ones.
// Priorities 5, -1, 0 and 1 are thus called as -1, 0, 1, 5.
void EventDispatcher::sortListeners(const std::string& listenerId, Cache& cache)
{
    std::vector<EventListener*> below, graph, above;
    for (EventListener* l : _listeners) {
        if (l->getListenerId() != listenerId)
            continue;
        int p = l->getFixedPriority();
        (p < 0 ? below : p > 0 ? above : graph).push_back(l);
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        // Equal priorities fall back to registration order, which makes the result of the unstable
        // std::sort predictable.
        if (a->getFixedPriority() != b->getFixedPriority())
            return a->getFixedPriority() < b->getFixedPriority();
        return a->getRegistrationOrder() < b->getRegistrationOrder();
    };
    std::sort(below.begin(), below.end(), byPriority);
    std::sort(above.begin(), above.end(), byPriority);

    std::vector<EventListener*> ranked;
    const Node* root = Director::getInstance()->getRunningScene();
    if (!graph.empty() && root) {
        std::unordered_set<const Node*> wanted;
        for (EventListener* l : graph)
            wanted.insert(l->getAssociatedNode());
        std::unordered_map<const Node*, size_t> ranks;
        size_t counter = 0;
        rankInDrawingOrder(root, wanted, ranks, counter);
        // Nodes outside the running scene got no rank, so their listeners are left out. During a
        // transition the running scene is the incoming one, so the outgoing screen's nodes are not
        // heard.
        for (EventListener* l : graph)
            if (ranks.count(l->getAssociatedNode()))
                ranked.push_back(l);
        std::sort(ranked.begin(), ranked.end(), [&ranks](const EventListener* a, const EventListener* b) {
            const Node* na = a->getAssociatedNode();
            const Node* nb = b->getAssociatedNode();
            // Higher global z first, then the node drawn later, so what lies on top hears first.
            // Listeners on the same node keep their registration order.
            if (na->getGlobalZOrder() != nb->getGlobalZOrder())
                return na->getGlobalZOrder() > nb->getGlobalZOrder();
            size_t ra = ranks.at(na), rb = ranks.at(nb);
            if (ra != rb)
                return ra > rb;
            return a->getRegistrationOrder() < b->getRegistrationOrder();
        });
    }

    cache.sorted.clear();
    cache.sorted.insert(cache.sorted.end(), below.begin(), below.end());
    cache.sorted.insert(cache.sorted.end(), ranked.begin(), ranked.end());
    cache.sorted.insert(cache.sorted.end(), above.begin(), above.end());
    // Recorded together with the sorted list; snapshot() compares all three to decide whether the
    // list still holds.
    cache.listenersVersion = _listenersVersion;
    cache.graphVersion = Node::getSceneGraphVersion();
    cache.root = root;
}

std::vector<EventListener*> EventDispatcher::snapshot(const std::string& listenerId)
{
    Cache& cache = _caches[listenerId];
    const Node* root = Director::getInstance()->getRunningScene();
    if (cache.listenersVersion != _listenersVersion || cache.graphVersion != Node::getSceneGraphVersion() ||
        cache.root != root)
        sortListeners(listenerId, cache);
    // Copied and retained, so callbacks may add or remove listeners, or cause a new sort, while
    // the caller is still looping. Each snapshot must be given back through releaseSnapshot().
    std::vector<EventListener*> listeners = cache.sorted;
    for (EventListener* l : listeners)
        l->retain();
    return listeners;
}

void EventDispatcher::releaseSnapshot(std::vector<EventListener*>& listeners)
{
    for (EventListener* l : listeners)
        l->release();
    listeners.clear();
}

void EventDispatcher::dispatchToListeners(const std::string& listenerId, Event* event,
                                          const std::function<void(EventListener*)>& call)
{
    std::vector<EventListener*> listeners = snapshot(listenerId);
    for (EventListener* l : listeners) {
        if (!canHear(l))
            continue;
        Node* node = l->getAssociatedNode();
        // The callback may remove its own node from the scene; this reference keeps the node alive
        // until the event's target has been cleared.
        if (node)
            node->retain();
        event->setCurrentTarget(node);
        {
            // Names the node as the caller while the callback runs, so a screen switch asked for
            // in it can be traced to that node.
            Caller::Scope caller(node);
            call(l);
        }
        event->setCurrentTarget(nullptr);
        if (node)
            node->release();
        // Leaves the loop but not the function, so the snapshot is still released.
        if (event->isStopped())
            break;
    }
    releaseSnapshot(listeners);
}

void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_enabled || !event)
        return;
    switch (event->getType()) {
    case Event::Type::KEYBOARD: {
        auto* key = static_cast<EventKeyboard*>(event);
        dispatchToListeners(EventListenerKeyboard::LISTENER_ID, event, [key](EventListener* l) {
            auto* k = static_cast<EventListenerKeyboard*>(l);
            // A listener may have only one of the two callbacks; the other kind of key event then
            // passes it by.
            if (key->isPressed() && k->onKeyPressed)
                k->onKeyPressed(key->getKeyCode(), key);
            else if (!key->isPressed() && k->onKeyReleased)
                k->onKeyReleased(key->getKeyCode(), key);
        });
        break;
    }
    case Event::Type::CUSTOM: {
        auto* custom = static_cast<EventCustom*>(event);
        dispatchToListeners(EventListenerCustom::listenerIdFor(custom->getEventName()), event,
                            [custom](EventListener* l) { static_cast<EventListenerCustom*>(l)->invoke(custom); });
        break;
    }
    case Event::Type::TOUCH: {
        auto* touchEvent = static_cast<EventTouch*>(event);
        // Each touch is dispatched with an event of its own, so stopping or swallowing one
        // finger's touch does not affect the others in the same event.
        for (Touch* touch : touchEvent->getTouches())
            dispatchTouch(touchEvent->getEventCode(), touch);
        break;
    }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed)
{
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

// A beginning touch is offered to the listeners in order, and those whose onTouchBegan returns
// true claim it. Moves, ends and cancels then go only to listeners holding a claim on that touch.
void EventDispatcher::dispatchTouch(EventTouch::EventCode code, Touch* touch)
{
    if (!_enabled || !touch)
        return;
    touch->retain();
    EventTouch event(code, {touch});
    std::vector<EventListener*> listeners = snapshot(EventListenerTouchOneByOne::LISTENER_ID);
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (code == EventTouch::EventCode::BEGAN) {
            if (!canHear(l) || !l->onTouchBegan)
                continue;
        } else {
            if (!l->hasClaimed(touch))
                continue;
            // The claim is given up at the end or cancel before canHear() is asked, so a listener
            // whose node is paused by then does not keep a claim on a finished touch. A move
            // leaves the claim in place, so a listener that is paused for a while can hear later
            // moves.
            if (code != EventTouch::EventCode::MOVED)
                l->unclaim(touch);
            if (!canHear(l))
                continue;
        }
        Node* node = l->getAssociatedNode();
        if (node)
            node->retain();
        event.setCurrentTarget(node);
        bool claimed = false;
        Caller::Scope caller(node);
        switch (code) {
        case EventTouch::EventCode::BEGAN:
            claimed = l->onTouchBegan(touch, &event);
            break;
        case EventTouch::EventCode::MOVED:
            if (l->onTouchMoved)
                l->onTouchMoved(touch, &event);
            break;
        case EventTouch::EventCode::ENDED:
            if (l->onTouchEnded)
                l->onTouchEnded(touch, &event);
            break;
        case EventTouch::EventCode::CANCELLED:
            if (l->onTouchCancelled)
                l->onTouchCancelled(touch, &event);
            break;
        }
        event.setCurrentTarget(nullptr);
        if (node)
            node->release();
        // The callback may have removed its own listener, which already cleared its claims;
        // claiming now would leave a new one on an unregistered listener.
        if (claimed && l->isRegistered()) {
            l->claim(touch);
            // Listeners further down are never offered the touch, so they hold no claim and hear
            // none of its later phases either.
            if (l->isSwallowTouches())
                break;
        }
        if (event.isStopped())
            break;
    }
    releaseSnapshot(listeners);
    touch->release();
}

// Drops the claims without calling onTouchCancelled. Later phases of the touch then reach nobody,
// because dispatchTouch() finds no claim.
void EventDispatcher::forgetTouch(const Touch* touch)
{
    for (EventListener* l : _listeners)
        if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->unclaim(touch);
}

// Does the same for every touch at once; the listeners stay registered and can claim new touches.
void EventDispatcher::forgetAllTouches()
{
    for (EventListener* l : _listeners)
        if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
            static_cast<EventListenerTouchOneByOne*>(l)->unclaimAll();
}

}  // namespace kiln
