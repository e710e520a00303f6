/*
 * Keeps observers in one list and calls the matching ones in order of registration. Removal only
 * marks an entry; sweep frees marked entries once no post is running, so a callback may add or
 * remove observers, itself included, during the walk.
 */
#include "kiln/event/NotificationCenter.h"

#include <algorithm>

namespace kiln {

NotificationCenter* NotificationCenter::getInstance()
{
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(void* target, const Callback& callback, const std::string& name, Ref* sender)
{
    // The sender is not compared: a target already observing this name for one sender cannot add
    // another.
    if (!callback || hasObserver(target, name))
        return;
    _observers.push_back(new Observer{target, callback, name, sender, false});
}

void NotificationCenter::removeObserver(void* target, const std::string& name)
{
    for (Observer* o : _observers)
        if (!o->removed && o->target == target && o->name == name)
            o->removed = true;
    sweep();
}

int NotificationCenter::removeAllObservers(void* target)
{
    int n = 0;
    for (Observer* o : _observers) {
        if (!o->removed && o->target == target) {
            o->removed = true;
            ++n;
        }
    }
    sweep();
    return n;
}

void NotificationCenter::removeEverything()
{
    for (Observer* o : _observers)
        o->removed = true;
    sweep();
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const
{
    return std::any_of(_observers.begin(), _observers.end(), [&](const Observer* o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

size_t NotificationCenter::getObserverCount() const
{
    return static_cast<size_t>(
        std::count_if(_observers.begin(), _observers.end(), [](const Observer* o) { return !o->removed; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    ++_posting;
    // Fixes the end before any callback runs: with 3 observers, one added by a callback gets index
    // 3 and is not reached. Indexing also survives the vector reallocating.
    size_t count = _observers.size();
    for (size_t i = 0; i < count; ++i) {
        Observer* o = _observers[i];
        // An observer with a sender hears only posts carrying that object; a post with null
        // reaches just those without one.
        if (o->removed || o->name != name || (o->sender && o->sender != object))
            continue;
        Callback callback = o->callback;
        callback(object);
    }
    --_posting;
    sweep();
}

void NotificationCenter::sweep()
{
    // Nested posts raise the count above 1, so only the outermost one frees entries.
    if (_posting)
        return;
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [](Observer* o) {
                                        if (!o->removed)
                                            return false;
                                        delete o;
                                        return true;
                                    }),
                     _observers.end());
}

}  // namespace kiln
