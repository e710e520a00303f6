#pragma once
#include <functional>

#include "SingleTon.h"

namespace kiln {
class Node;
}

// Asks the player to rate the app: a modal overlay with a rate and a
// not-now button over the running screen. The answer goes to rateCallback,
// which the caller sets right before showRateUs: 1 after rate, 0 after not
// now (or at once when no prompt is needed). It is called at most once per
// prompt and emptied right after.
//
// Choosing to rate is remembered in the stored setting "rated" and opens the
// store's rating page through the host framework.
class RateUsManager : public SingleTon<RateUsManager> {
public:
    // The overlay's place in the running scene: above everything.
    static constexpr int kZOrder = 2147483647;

    // With checkRated, nothing is shown once the app has been rated (the
    // callback hears 0 at once); without, the prompt always shows.
    void showRateUs(bool checkRated);

    std::function<void(int)> rateCallback;

private:
    // Calls and empties rateCallback.
    void answer(int result);
    void onRate(kiln::Node* overlay);
    void onNotNow(kiln::Node* overlay);
    // Takes the overlay off the scene, safely from inside one of its buttons.
    static void close(kiln::Node* overlay);
};
