#pragma once
#include <functional>

namespace kiln {
class Node;
}

// The finish that every making step plays when its work is done, in the
// scene's UI layer:
//   - the confetti "particle/finish.plist" at the centre of the visible
//     area, z-order 10;
//   - a praise voice, one of six, drawn from arc4random;
//   - the eight-frame "content/make/common/animation/donhua_" animation,
//     0.2 s a frame, standing on the bottom edge at layout x 320, which
//     removes itself when it is over;
//   - the effect "success.mp3";
//   - 2.0 s later, `next` (the step's next screen) when one is given.
class FinishHelp {
public:
    static constexpr float kNextDelay = 2.0f;

    static void playFinish(kiln::Node* uiLayer, const std::function<void()>& next = nullptr);
};
