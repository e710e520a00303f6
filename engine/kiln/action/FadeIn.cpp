/*
 * A FadeTo fixed at opacity 255. Its reverse fades to 0, not back to the opacity the node had
 * before.
 */
#include "kiln/action/FadeIn.h"

#include <new>

#include "kiln/action/FadeOut.h"

namespace kiln {

FadeIn* FadeIn::create(float duration)
{
    auto* action = new (std::nothrow) FadeIn();
    if (action && action->initWithDuration(duration, 255)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

FadeIn* FadeIn::clone() const { return create(_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

}  // namespace kiln
