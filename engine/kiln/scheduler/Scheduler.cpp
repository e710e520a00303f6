/*
 * Serves timers, node updates and component updates in three passes per update() call, over flat
 * lists that own the records. _targets points to the same records, so they can be found by node.
 * Killing a record only marks it dead and unhooks it from the map; purge() frees it later, and not
 * while _updating is set, so callbacks can schedule and unschedule during a pass. A record is
 * served only when its stamp is below _frame, so the frame number must move on before new records
 * run.
 */
#include "kiln/scheduler/Scheduler.h"

#include <algorithm>

#include "kiln/base/Log.h"
#include "kiln/base/Macros.h"
#include "kiln/node/Caller.h"
#include "kiln/node/Component.h"
#include "kiln/node/Node.h"

namespace kiln {

// One named timer. _timers owns the record and TargetInfo::timers holds a second plain pointer to
// it. The target is not retained, so its timers must be killed before the node is destroyed.
struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = KILN_REPEAT_FOREVER;
    unsigned timesFired = 0;
    double elapsed = 0;
    uint64_t stamp = 0;
    bool served = false;  // has had a frame's time
    bool dead = false;
};

struct Scheduler::Entry {
    Node* target = nullptr;
    uint64_t stamp = 0;
    bool served = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    removeAll();
    purge();
}

// A timer without a target always counts as active. While a node is off the stage or paused,
// update() skips its records altogether, so no time builds up and a wait resumes where it stopped.
bool Scheduler::isActive(const Node* target) const
{
    return !target || (target->isRunning() && !target->isPaused());
}

void Scheduler::schedule(Node* target, const std::string& key, const Callback& callback, float interval,
                         unsigned repeat, float delay)
{
    if (!callback) {
        log("Scheduler: no callback for timer '%s'", key.c_str());
        return;
    }
    TargetInfo& info = _targets[target];
    // A key that is already armed keeps its callback, delay, repeat count and elapsed time; only
    // the interval is replaced. To change the rest, unschedule the key first.
    for (Timer* t : info.timers) {
        if (t->key == key) {
            t->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto* t = new Timer;
    t->target = target;
    t->key = key;
    t->callback = callback;
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->stamp = _frame;
    info.timers.push_back(t);
    _timers.push_back(t);
}

// Does not free the timer, as update() or fireTimer() may still be reading it. It erases from the
// target's vector, so a caller looping over that vector must stop at once or use a copy.
void Scheduler::killTimer(Timer* timer)
{
    timer->dead = true;
    auto it = _targets.find(timer->target);
    if (it == _targets.end())
        return;
    auto& timers = it->second.timers;
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

// Clears the caller's slot, so a later schedule call makes a fresh entry with a new stamp while
// the dead one still sits in its list.
void Scheduler::killEntry(Entry*& slot)
{
    if (slot) {
        slot->dead = true;
        slot = nullptr;
    }
}

void Scheduler::dropTargetIfEmpty(const Node* target)
{
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update && !it->second.components)
        _targets.erase(it);
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    for (Timer* t : it->second.timers) {
        if (t->key == key) {
            killTimer(t);
            break;
        }
    }
    dropTargetIfEmpty(target);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return false;
    for (const Timer* t : it->second.timers)
        if (t->key == key)
            return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target)
{
    TargetInfo& info = _targets[target];
    if (info.update)
        return;
    auto* e = new Entry;
    e->target = target;
    e->stamp = _frame;
    info.update = e;
    _updates.push_back(e);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    killEntry(it->second.update);
    dropTargetIfEmpty(target);
}

bool Scheduler::isUpdateScheduled(const Node* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update;
}

void Scheduler::scheduleComponents(Node* target)
{
    TargetInfo& info = _targets[target];
    if (info.components)
        return;
    auto* e = new Entry;
    e->target = target;
    e->stamp = _frame;
    info.components = e;
    _componentUpdates.push_back(e);
}

void Scheduler::unscheduleComponents(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    killEntry(it->second.components);
    dropTargetIfEmpty(target);
}

void Scheduler::unscheduleAllForTarget(Node* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    // killTimer() erases from the original vector, so the loop runs over a copy. The map record
    // stays until dropTargetIfEmpty(), which keeps `it` valid.
    std::vector<Timer*> timers = it->second.timers;
    for (Timer* t : timers)
        killTimer(t);
    killEntry(it->second.update);
    dropTargetIfEmpty(target);
}

void Scheduler::onTargetEnter(Node* target)
{
    // Only entries that never ran wait; the others carry on where they stood.
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    // A timer scheduled in frame 5 on a node that enters in frame 9 is restamped to 9 and first
    // served in frame 10; with its old stamp it could already run in frame 9.
    for (Timer* t : it->second.timers)
        if (!t->served)
            t->stamp = _frame;
    Entry* entries[] = {it->second.update, it->second.components};
    for (Entry* e : entries)
        if (e && !e->served)
            e->stamp = _frame;
}

// Inside a callback the purge at the end does nothing; the dead marks alone stop the remaining
// records until the outermost update() frees them.
void Scheduler::removeAll()
{
    for (Timer* t : _timers)
        t->dead = true;
    for (Entry* e : _updates)
        e->dead = true;
    for (Entry* e : _componentUpdates)
        e->dead = true;
    _targets.clear();
    purge();
}

size_t Scheduler::getTimerCount() const
{
    size_t n = 0;
    for (const Timer* t : _timers)
        n += t->dead ? 0 : 1;
    return n;
}

// Fires as often as the elapsed time covers. With interval 0.5, no delay and a first dt of 1.2, it
// fires twice with 0.5 each and keeps 0.2 for the next frame.
void Scheduler::fireTimer(Timer* t, float dt)
{
    t->elapsed += dt;
    bool firedThisFrame = false;
    while (!t->dead) {
        bool first = t->timesFired == 0;
        // The delay replaces the interval for the first firing and is not added to it: delay 2 and
        // interval 0.5 give firings at 2, 2.5 and 3.
        double due = (first && t->delay > 0) ? t->delay : t->interval;
        float argument;
        if (due <= 0) {
            // No interval: once a frame, handed the frame's time.
            if (firedThisFrame)
                break;
            t->elapsed = 0;
            argument = dt;
        } else {
            if (t->elapsed + kTimeTolerance < due)
                break;
            // Counted from the due time, so late frames do not drift the timer.
            t->elapsed = std::max(0.0, t->elapsed - due);
            argument = static_cast<float>(due);
        }
        ++t->timesFired;
        // repeat counts the firings after the first, so repeat 2 ends the timer on its third.
        bool last = t->repeat != KILN_REPEAT_FOREVER && t->timesFired > t->repeat;
        Callback callback = t->callback;
        if (last) {
            // Gone before the call, so the callback may arm the same key again.
            Node* target = t->target;
            killTimer(t);
            dropTargetIfEmpty(target);
        }
        callback(argument);
        firedThisFrame = true;
    }
}

void Scheduler::update(float dt)
{
    // If a callback calls update() again, only the outermost call clears the flag and purges,
    // since its loops still hold pointers to records.
    bool outer = !_updating;
    _updating = true;

    // Indexed, with the size read on each pass, because callbacks may append and reallocate the
    // vector. What they append carries the current stamp and is skipped this frame.
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer* t = _timers[i];
        if (t->dead || t->stamp >= _frame || !isActive(t->target))
            continue;
        Node* target = t->target;
        if (target)
            target->retain();
        t->served = true;
        {
            Caller::Scope caller(target);
            fireTimer(t, dt);
        }
        if (target)
            target->release();
    }

    for (size_t i = 0; i < _updates.size(); ++i) {
        Entry* e = _updates[i];
        if (e->dead || e->stamp >= _frame || !isActive(e->target))
            continue;
        Node* target = e->target;
        e->served = true;
        target->retain();
        {
            Caller::Scope caller(target);
            target->update(dt);
        }
        target->release();
    }

    for (size_t i = 0; i < _componentUpdates.size(); ++i) {
        Entry* e = _componentUpdates[i];
        if (e->dead || e->stamp >= _frame || !isActive(e->target))
            continue;
        Node* target = e->target;
        e->served = true;
        target->retain();
        std::vector<Component*> components = target->getComponents();
        for (Component* c : components)
            c->retain();
        {
            Caller::Scope caller(target);
            for (Component* c : components) {
                // Checked again for each component, as an earlier one may have removed or disabled
                // it, or switched off the target's component updates.
                if (!e->dead && c->getOwner() == target && c->isEnabled())
                    c->update(dt);
            }
        }
        for (Component* c : components)
            c->release();
        target->release();
    }

    if (outer) {
        _updating = false;
        purge();
    }
}

void Scheduler::purge()
{
    if (_updating)
        return;
    auto dropTimers = [](std::vector<Timer*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](Timer* t) {
                                   if (!t->dead)
                                       return false;
                                   delete t;
                                   return true;
                               }),
                v.end());
    };
    auto dropEntries = [](std::vector<Entry*>& v) {
        v.erase(std::remove_if(v.begin(), v.end(),
                               [](Entry* e) {
                                   if (!e->dead)
                                       return false;
                                   delete e;
                                   return true;
                               }),
                v.end());
    };
    dropTimers(_timers);
    dropEntries(_updates);
    dropEntries(_componentUpdates);
}

}  // namespace kiln
