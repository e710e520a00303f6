/*
 * Plays the wrapped interval action along tween::quadIn; clone copies the inner action too, so the
 * two wrappers do not run the same one.
 */
#include "kiln/action/EaseQuadraticIn.h"

#include <new>

#include "kiln/action/EaseQuadraticOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseQuadraticIn* EaseQuadraticIn::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseQuadraticIn();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseQuadraticIn* EaseQuadraticIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseQuadraticIn::reverse() const
{
    // The slow start must become a slow end, so the Out class wraps the reverse; null passes
    // through.
    ActionInterval* r = _inner->reverse();
    return r ? EaseQuadraticOut::create(r) : nullptr;
}

float EaseQuadraticIn::tween(float t) const { return tween::quadIn(t); }

}  // namespace kiln
