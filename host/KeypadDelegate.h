#pragma once

// A receiver of the back key. The screens of the game derive from it (next
// to their engine layer) and register with KeypadDispatchCenter; the
// dispatcher tells registered objects apart from other registered things by
// a dynamic_cast to this interface, which is why it lives here with the
// dispatcher rather than with the game.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate();
    // The back key was released and this is the receiver; nothing by default.
    virtual void onKeyBackClicked();
};
