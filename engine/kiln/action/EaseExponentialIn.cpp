/*
 * Plays the wrapped interval action along tween::expoIn; copying and reversing build a fresh
 * autoreleased wrapper around a copied or reversed inner action.
 */
#include "kiln/action/EaseExponentialIn.h"

#include <new>

#include "kiln/action/EaseExponentialOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseExponentialIn();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseExponentialIn* EaseExponentialIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseExponentialIn::reverse() const
{
    // Played backwards, a slow start becomes a slow end, hence the Out class; an inner action
    // without a reverse gives null.
    ActionInterval* r = _inner->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}

float EaseExponentialIn::tween(float t) const { return tween::expoIn(t); }

}  // namespace kiln
