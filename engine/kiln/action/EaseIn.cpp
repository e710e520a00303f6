/*
 * Plays the wrapped interval action along a power curve, with the rate handed on to each copy.
 */
#include "kiln/action/EaseIn.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseIn* EaseIn::create(ActionInterval* action, float rate)
{
    auto* ease = new (std::nothrow) EaseIn();
    if (ease && ease->initWithAction(action, rate)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }

ActionEase* EaseIn::reverse() const
{
    // The class stays the same and the exponent is inverted: rate 2 becomes 0.5, which starts
    // fast.
    ActionInterval* r = _inner->reverse();
    return r ? EaseIn::create(r, 1 / _rate) : nullptr;
}

float EaseIn::tween(float t) const { return tween::easeIn(t, _rate); }

}  // namespace kiln
