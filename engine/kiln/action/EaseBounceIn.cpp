/*
 * Eases an inner action with tween::bounceIn; the reverse wraps the reversed inner action in
 * EaseBounceOut.
 */
#include "kiln/action/EaseBounceIn.h"

#include <new>

#include "kiln/action/EaseBounceOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBounceIn();
    // The inner action's duration is copied here, so a later setDuration() on it does not change
    // the ease.
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseBounceIn* EaseBounceIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseBounceIn::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseBounceOut::create(r) : nullptr;
}

float EaseBounceIn::tween(float t) const { return tween::bounceIn(t); }

}  // namespace kiln
