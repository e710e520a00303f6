/*
 * Plays the wrapped interval action along tween::expoOut, and pairs with EaseExponentialIn, each
 * class building the other when reversed.
 */
#include "kiln/action/EaseExponentialOut.h"

#include <new>

#include "kiln/action/EaseExponentialIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseExponentialOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseExponentialOut* EaseExponentialOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseExponentialOut::reverse() const
{
    // The inner action is reversed first because it may have no reverse; then null is passed on
    // and no wrapper is built around nothing.
    ActionInterval* r = _inner->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}

float EaseExponentialOut::tween(float t) const { return tween::expoOut(t); }

}  // namespace kiln
