#pragma once
#include <vector>

namespace kiln {
class EventListenerKeyboard;
class Ref;
}  // namespace kiln

// The back-key dispatcher. Objects register in the order they enter the
// stage; when the back key is released the most recently added object that
// is a KeypadDelegate gets onKeyBackClicked, and no other object hears it.
//
// It listens to the keyboard at fixed priority 1 on the director's event
// dispatcher, and registers again by itself when that dispatcher was emptied
// (a director reset) the next time an object is added.
//
// Objects are not retained: a screen adds itself when it enters the stage and
// removes itself when it leaves. Adding an object twice keeps one entry and
// makes it the most recent; removing an object that is not registered does
// nothing.
class KeypadDispatchCenter {
public:
    static KeypadDispatchCenter* getInstance();

    void addDelegate(kiln::Ref* object);
    void removeDelegate(kiln::Ref* object);
    bool hasDelegate(const kiln::Ref* object) const;
    const std::vector<kiln::Ref*>& getDelegates() const { return _delegates; }

    // What a back-key release does; public so a host can send one directly.
    void dispatchBackClicked();

    // Forgets every object and listens afresh (tests).
    void reset();

private:
    KeypadDispatchCenter();
    ~KeypadDispatchCenter();
    void ensureListening();

    std::vector<kiln::Ref*> _delegates;  // oldest first
    kiln::EventListenerKeyboard* _listener = nullptr;  // retained
};
