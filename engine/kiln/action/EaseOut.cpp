/*
 * Plays the wrapped interval action along tween::easeOut, with the rate handed on to each copy.
 */
#include "kiln/action/EaseOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseOut* EaseOut::create(ActionInterval* action, float rate)
{
    auto* ease = new (std::nothrow) EaseOut();
    if (ease && ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseOut::reverse() const
{
    // Inverting the rate turns the curve round: rate 2 gives t^0.5, and the reverse at 0.5 gives
    // t^2.
    ActionInterval* r = _inner->reverse();
    return r ? EaseOut::create(r, 1 / _rate) : nullptr;
}

float EaseOut::tween(float t) const { return tween::easeOut(t, _rate); }

}  // namespace kiln
