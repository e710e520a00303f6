/*
 * Plays the wrapped interval action along tween::sineOut, and pairs with EaseSineIn, each
 * reversing into the other.
 */
#include "kiln/action/EaseSineOut.h"

#include <new>

#include "kiln/action/EaseSineIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseSineOut* EaseSineOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseSineOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseSineOut::reverse() const
{
    // An inner action that cannot be reversed makes the whole ease irreversible, so null is
    // returned.
    ActionInterval* r = _inner->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}

float EaseSineOut::tween(float t) const { return tween::sineOut(t); }

}  // namespace kiln
