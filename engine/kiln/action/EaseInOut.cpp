/*
 * Plays the wrapped interval action along tween::easeInOut, using the rate current at each call,
 * so setRate affects a running action.
 */
#include "kiln/action/EaseInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate)
{
    auto* ease = new (std::nothrow) EaseInOut();
    if (ease && ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseInOut::reverse() const
{
    // Unlike EaseIn and EaseOut, the rate is kept, since the curve is slow at both ends.
    ActionInterval* r = _inner->reverse();
    return r ? EaseInOut::create(r, _rate) : nullptr;
}

float EaseInOut::tween(float t) const { return tween::easeInOut(t, _rate); }

}  // namespace kiln
