/*
 * Eases an inner action with tween::backInOut and reverses into its own class.
 */
#include "kiln/action/EaseBackInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBackInOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

// The inner action is cloned too, since it holds its own target and elapsed time and two eases
// cannot share those.
EaseBackInOut* EaseBackInOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseBackInOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}

float EaseBackInOut::tween(float t) const { return tween::backInOut(t); }

}  // namespace kiln
