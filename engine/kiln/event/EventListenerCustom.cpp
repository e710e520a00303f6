/*
 * Makes autoreleased custom listeners; the result is null when memory for one runs out, and an
 * empty callback is accepted here.
 */
#include "kiln/event/EventListenerCustom.h"

#include <new>

namespace kiln {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback)
{
    auto* listener = new (std::nothrow) EventListenerCustom(eventName, callback);
    if (listener)
        listener->autorelease();
    return listener;
}

}  // namespace kiln
