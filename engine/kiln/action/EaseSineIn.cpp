/*
 * Plays the wrapped interval action along tween::sineIn; copies and reverses are separate
 * autoreleased wrappers.
 */
#include "kiln/action/EaseSineIn.h"

#include <new>

#include "kiln/action/EaseSineOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseSineIn* EaseSineIn::create(ActionInterval* action)
{
    auto* ease = new (std::nothrow) EaseSineIn();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }

ActionEase* EaseSineIn::reverse() const
{
    // Backwards, the slow start has to come last, which is the Out curve; null from the inner
    // action is passed on.
    ActionInterval* r = _inner->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}

float EaseSineIn::tween(float t) const { return tween::sineIn(t); }

}  // namespace kiln
