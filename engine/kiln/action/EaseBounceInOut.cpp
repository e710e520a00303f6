/*
 * Eases an inner action with tween::bounceInOut and reverses into its own class.
 */
#include "kiln/action/EaseBounceInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBounceInOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    // Reached after a failed allocation as well as a refused action; deleting a null pointer does
    // nothing.
    delete ease;
    return nullptr;
}

EaseBounceInOut* EaseBounceInOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseBounceInOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseBounceInOut::create(r) : nullptr;
}

float EaseBounceInOut::tween(float t) const { return tween::bounceInOut(t); }

}  // namespace kiln
