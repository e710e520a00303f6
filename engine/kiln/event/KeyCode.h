#pragma once

namespace kiln {

// Keys the game and the desktop program care about. The desktop maps Escape
// and Backspace to BACK, the phone's back button.
enum class KeyCode {
    NONE,
    BACK,
    MENU,
    ESCAPE,
    BACKSPACE,
    ENTER,
    SPACE,
    TAB,
    LEFT_ARROW,
    RIGHT_ARROW,
    UP_ARROW,
    DOWN_ARROW,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    OTHER,
};

}  // namespace kiln
