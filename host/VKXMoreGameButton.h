#pragma once
#include <functional>

#include "kiln/sprite/Sprite.h"

namespace kiln {
class EventListenerTouchOneByOne;
}

// The cross-promotion button: a small picture ("host/more_games.png") that
// logs its click and calls the click callback. It claims and swallows a
// touch that begins on it while it and its ancestors are shown; a touch
// released on it is a click.
class VKXMoreGameButton : public kiln::Sprite {
public:
    static constexpr const char* kPicture = "host/more_games.png";
    static constexpr int kZOrder = 9999;

    // The flag is the caller's style choice (the bar passes true, the home
    // screen false); both look the same on the desktop. Kept for inspection.
    static VKXMoreGameButton* create(bool flag);
    bool initWithFlag(bool flag);
    ~VKXMoreGameButton() override;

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
    bool isShownOnStage() const;
    bool hits(kiln::Touch* touch) const;

    std::function<void()> _clickCall;
    bool _flag = false;
    int _clicks = 0;
    kiln::EventListenerTouchOneByOne* _listener = nullptr;  // retained
};
