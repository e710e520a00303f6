#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kiln {
class Ref;

// Named notifications between objects that do not know each other. An
// observer is a target (any object, not retained), a name, a callback, and
// optionally a sender it listens to (none: every sender).
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A second registration of the same target and name is ignored.
    void addObserver(void* target, const Callback& callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(void* target, const std::string& name);
    // Every notification this target observes; returns how many went.
    int removeAllObservers(void* target);
    void removeEverything();
    // Observers added while posting do not hear this post; removed ones stop
    // hearing it at once.
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(void* target, const std::string& name) const;
    size_t getObserverCount() const;

private:
    struct Observer {
        void* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed;
    };

    void sweep();

    std::vector<Observer*> _observers;
    int _posting = 0;
};

}  // namespace kiln
