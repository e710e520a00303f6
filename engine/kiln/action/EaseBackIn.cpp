/*
 * Eases an inner action with tween::backIn; the reverse wraps the reversed inner action in
 * EaseBackOut.
 */
#include "kiln/action/EaseBackIn.h"

#include <new>

#include "kiln/action/EaseBackOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseBackIn* EaseBackIn::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBackIn();
    // initWithAction() refuses a null action; the new ease is then deleted and the caller gets
    // nullptr.
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseBackIn* EaseBackIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseBackIn::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}

float EaseBackIn::tween(float t) const { return tween::backIn(t); }

}  // namespace kiln
