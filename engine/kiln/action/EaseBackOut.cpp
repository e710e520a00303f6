/*
 * Eases an inner action with tween::backOut; the reverse wraps the reversed inner action in
 * EaseBackIn.
 */
#include "kiln/action/EaseBackOut.h"

#include <new>

#include "kiln/action/EaseBackIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseBackOut* EaseBackOut::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseBackOut();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseBackOut* EaseBackOut::clone() const { return create(_inner->clone()); }

ActionEase* EaseBackOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}

// ActionEase::update() hands this result to the inner action as it is, without clamping it to
// 0..1.
float EaseBackOut::tween(float t) const { return tween::backOut(t); }

}  // namespace kiln
