/*
 * Creates the listener and keeps its list of claimed touches, which are compared by pointer and
 * not retained here.
 */
#include "kiln/event/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <new>

namespace kiln {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener)
        listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch)
{
    // Keeps each touch listed at most once, so claiming it twice still counts as 1.
    if (!hasClaimed(touch))
        _claimed.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch)
{
    _claimed.erase(std::remove(_claimed.begin(), _claimed.end(), touch), _claimed.end());
}

}  // namespace kiln
