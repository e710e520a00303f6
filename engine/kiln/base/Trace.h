#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kiln {

// A bus of notable happenings (screens entering, sounds, settings, files
// written, host answers), as JSON objects with an "ev" name. The desktop
// program writes them as JSON lines; tests subscribe to assert on them.
// Nothing is built or sent while nobody listens.
class Trace {
public:
    using Listener = std::function<void(const nlohmann::json& event)>;

    static Trace* getInstance();

    // Returns an id for removeListener.
    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners();
    bool hasListeners() const { return !_listeners.empty(); }

    // `fields` must be an object; "ev" is added to it.
    void emit(const std::string& ev, nlohmann::json fields = nlohmann::json::object());

    // The frame the events belong to; the frame loop keeps it current.
    void setFrame(long long frame) { _frame = frame; }
    long long getFrame() const { return _frame; }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
    long long _frame = 0;
};

}  // namespace kiln
