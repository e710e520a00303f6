/*
 * Eases an inner action with tween::bounceOut; the reverse wraps the reversed inner action in
 * EaseBounceIn.
 */
#include "kiln/action/EaseBounceOut.h"

#include <new>

#include "kiln/action/EaseBounceIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBounceOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseBounceOut* EaseBounceOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseBounceOut::reverse() const
{
    // An inner action that cannot be reversed gives nullptr here, and then the ease has no reverse
    // either.
    ActionInterval* r = _inner->reverse();
    return r ? EaseBounceIn::create(r) : nullptr;
}

float EaseBounceOut::tween(float t) const { return tween::bounceOut(t); }

}  // namespace kiln
