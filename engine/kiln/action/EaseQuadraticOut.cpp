/*
 * Plays the wrapped interval action along tween::quadOut, and pairs with EaseQuadraticIn, so
 * reversing twice returns to this class.
 */
#include "kiln/action/EaseQuadraticOut.h"

#include <new>

#include "kiln/action/EaseQuadraticIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseQuadraticOut* EaseQuadraticOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseQuadraticOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseQuadraticOut* EaseQuadraticOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseQuadraticOut::reverse() const
{
    // The inner reverse is checked before wrapping, so an action that cannot be reversed gives
    // null, not an ease.
    ActionInterval* r = _inner->reverse();
    return r ? EaseQuadraticIn::create(r) : nullptr;
}

float EaseQuadraticOut::tween(float t) const { return tween::quadOut(t); }

}  // namespace kiln
