/*
 * Builds a wait that consists of the inherited time keeping alone; its reverse is a new delay of
 * the same length.
 */
#include "kiln/action/DelayTime.h"

#include <new>

namespace kiln {

DelayTime* DelayTime::create(float duration)
{
    auto* action = new (std::nothrow) DelayTime();
    if (action && action->initWithDuration(duration)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

DelayTime* DelayTime::clone() const { return create(_duration); }

DelayTime* DelayTime::reverse() const { return create(_duration); }

}  // namespace kiln
