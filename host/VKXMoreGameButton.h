#pragma once
#include <functional>

#include "kiln/ui/Button.h"

// The cross-promotion button: a small picture button ("host/more_games.png",
// zooming while pressed) that logs its click and calls the click callback.
class VKXMoreGameButton : public kiln::ui::Button {
public:
    static constexpr const char* kPicture = "host/more_games.png";
    static constexpr int kZOrder = 9999;

    // The flag is the caller's style choice (the bar passes true, the home
    // screen false); both look the same on the desktop. Kept for inspection.
    static VKXMoreGameButton* create(bool flag);
    bool initWithFlag(bool flag);

    void setClickCall(const std::function<void()>& callback) { _clickCall = callback; }
    // Adds the button to the parent at z-order 9999 with its lower-right
    // corner on the parent's (the visible area's when the parent has no
    // size). The flag is only logged.
    void showButton(kiln::Node* parent, bool flag);

    bool getFlag() const { return _flag; }
    int getClickCount() const { return _clicks; }
    // What a released touch on the button does.
    void click();

protected:
    VKXMoreGameButton() = default;

private:
    std::function<void()> _clickCall;
    bool _flag = false;
    int _clicks = 0;
};
