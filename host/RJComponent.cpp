/*
 * Keeps one flat list of name and listener pairs and sends events by scanning it for the name.
 * Sending works on a copy of the matching listeners, so they are free to edit the list.
 */
#include "RJComponent.h"

#include <algorithm>

#include "OperateListner.h"

RJComponent* RJComponent::create()
{
    auto* component = new (std::nothrow) RJComponent();
    if (component && component->init()) {
        component->autorelease();
        return component;
    }
    delete component;
    return nullptr;
}

bool RJComponent::init()
{
    // Set only when empty, so a subclass can choose its name before calling this init.
    if (_name.empty())
        _name = "RJComponent";
    return true;
}

void RJComponent::addListners(const std::string& eventName, const Listener& listener)
{
    // An empty std::function would throw when called, so it is not stored.
    if (listener)
        _listeners.push_back({eventName, listener});
}

void RJComponent::removeListners(const std::string& eventName)
{
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [&](const Entry& e) { return e.eventName == eventName; }),
                     _listeners.end());
}

bool RJComponent::hasListners(const std::string& eventName) const
{
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [&](const Entry& e) { return e.eventName == eventName; });
}

void RJComponent::dispatchEvent(const std::string& eventName, const dynAny& data)
{
    // A copy, so listeners may change the list (or drop this component from
    // its node) while we call them.
    std::vector<Listener> targets;
    for (const Entry& e : _listeners)
        if (e.eventName == eventName)
            targets.push_back(e.listener);
    if (targets.empty())
        return;
    retain();
    OperateListner event(eventName, data);
    // The event lives on this stack frame; a listener must copy what it wants to keep.
    for (const Listener& listener : targets)
        listener(this, &event);
    release();
}
