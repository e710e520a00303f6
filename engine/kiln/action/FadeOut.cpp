/*
 * A FadeTo fixed at opacity 0. Its reverse fades to 255, not back to the opacity the node had
 * before.
 */
#include "kiln/action/FadeOut.h"

#include <new>

#include "kiln/action/FadeIn.h"

namespace kiln {

FadeOut* FadeOut::create(float duration)
{
    auto* action = new (std::nothrow) FadeOut();
    if (action && action->initWithDuration(duration, 0)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

FadeOut* FadeOut::clone() const { return create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

}  // namespace kiln
