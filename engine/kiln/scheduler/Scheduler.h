#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kiln {
class Node;

// Timers, per-frame updates and component updates, run once per frame by the
// director. Everything here is frame-stamped: an entry made (or whose node
// entered the stage) during frame N is first served in frame N+1. A node's
// entries stand still while it is off the stage or paused.
//
// Within one frame: named timers (in the order they were scheduled), then
// per-frame updates (in the order they were switched on), then components.
// Any callback may unschedule itself, schedule more, or remove its node or the
// node's parent: the node is kept alive until its callback returns.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr double kTimeTolerance = 1e-4;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The frame being run; the director keeps it current.
    void setCurrentFrame(uint64_t frame) { _frame = frame; }
    uint64_t getCurrentFrame() const { return _frame; }

    // A null target is never frozen.
    void schedule(Node* target, const std::string& key, const Callback& callback, float interval,
                  unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls update(dt) on the target's components every frame.
    void scheduleComponents(Node* target);
    void unscheduleComponents(Node* target);

    // Timers and the per-frame update (components are left alone).
    void unscheduleAllForTarget(Node* target);
    // The node has just entered the stage: its entries wait for the next frame.
    void onTargetEnter(Node* target);
    // Drops everything, without calling anyone.
    void removeAll();

    void update(float dt);

    size_t getTimerCount() const;

private:
    struct Timer;
    struct Entry;
    struct TargetInfo {
        std::vector<Timer*> timers;
        Entry* update = nullptr;
        Entry* components = nullptr;
    };

    void fireTimer(Timer* timer, float dt);
    void killTimer(Timer* timer);
    void killEntry(Entry*& slot);
    void dropTargetIfEmpty(const Node* target);
    void purge();
    bool isActive(const Node* target) const;

    uint64_t _frame = 0;
    bool _updating = false;
    std::vector<Timer*> _timers;
    std::vector<Entry*> _updates;
    std::vector<Entry*> _componentUpdates;
    std::unordered_map<const Node*, TargetInfo> _targets;
};

}  // namespace kiln
