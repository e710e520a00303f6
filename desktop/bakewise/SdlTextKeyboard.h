#pragma once
#include <functional>

#include "kiln/ui/TextInputKeyboard.h"

union SDL_Event;

namespace desktop {

// The desktop's keyboard for edit boxes, on SDL2 text input. While it is
// open on a box, typed characters (text-input events) go to the box,
// Backspace deletes the box's last character and Return (or keypad Enter)
// closes the keyboard; Escape is left to the window, where it stays the back
// key. While it is closed it takes no event.
//
// Opening and closing start and stop SDL's text input; tests replace those
// two steps.
class SdlTextKeyboard : public kiln::ui::TextInputKeyboard {
public:
    SdlTextKeyboard();
    SdlTextKeyboard(std::function<void()> startInput, std::function<void()> stopInput);

    // True when the event was the keyboard's (the window then does nothing
    // more with it).
    bool handleEvent(const SDL_Event& event);

protected:
    void onOpen() override;
    void onClose() override;

private:
    std::function<void()> _startInput;
    std::function<void()> _stopInput;
};

}  // namespace desktop
