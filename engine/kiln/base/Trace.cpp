/*
 * Builds one JSON event per emit and hands it to the registered listeners in order of
 * registration, stopping early when there are none.
 */
#include "kiln/base/Trace.h"

#include <algorithm>

namespace kiln {

Trace* Trace::getInstance()
{
    static Trace trace;
    return &trace;
}

int Trace::addListener(Listener listener)
{
    int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Trace::removeListener(int id)
{
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     _listeners.end());
}

void Trace::removeAllListeners() { _listeners.clear(); }

void Trace::emit(const std::string& ev, nlohmann::json fields)
{
    if (_listeners.empty())
        return;
    // Anything but an object, such as an array, is replaced by an empty one, since key() needs an
    // object.
    if (!fields.is_object())
        fields = nlohmann::json::object();
    nlohmann::json event = nlohmann::json::object();
    event["frame"] = _frame;
    event["ev"] = ev;
    // Copied last, so a field called frame or ev replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        event[it.key()] = it.value();
    // Copy so a listener may remove itself while being called.
    std::vector<Entry> listeners = _listeners;
    for (const Entry& e : listeners)
        e.listener(event);
}

}  // namespace kiln
