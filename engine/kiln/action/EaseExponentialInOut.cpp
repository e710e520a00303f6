/*
 * Plays the wrapped interval action along tween::expoInOut; copies and reverses are new
 * autoreleased wrappers, so the running one is left untouched.
 */
#include "kiln/action/EaseExponentialInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseExponentialInOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseExponentialInOut::reverse() const
{
    // A curve slow at both ends is its own mirror, so only the inner action changes; without an
    // inner reverse the result is null.
    ActionInterval* r = _inner->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}

float EaseExponentialInOut::tween(float t) const { return tween::expoInOut(t); }

}  // namespace kiln
