/*
 * Plays the wrapped interval action along tween::quadInOut; the curve has no settings, so a copy
 * needs only a clone of the inner action.
 */
#include "kiln/action/EaseQuadraticInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseQuadraticInOut* EaseQuadraticInOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseQuadraticInOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseQuadraticInOut* EaseQuadraticInOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseQuadraticInOut::reverse() const
{
    // The same class serves backwards because both ends are slow; an inner action with no reverse
    // gives null.
    ActionInterval* r = _inner->reverse();
    return r ? EaseQuadraticInOut::create(r) : nullptr;
}

float EaseQuadraticInOut::tween(float t) const { return tween::quadInOut(t); }

}  // namespace kiln
