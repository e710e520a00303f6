/*
 * Plays the wrapped interval action along tween::sineInOut; copies and reverses are separate
 * autoreleased wrappers.
 */
#include "kiln/action/EaseSineInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseSineInOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseSineInOut::reverse() const
{
    // Only the inner action is turned round, as the curve is slow at both ends; null is passed on.
    ActionInterval* r = _inner->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}

float EaseSineInOut::tween(float t) const { return tween::sineInOut(t); }

}  // namespace kiln
