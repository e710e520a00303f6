/*
 * Makes autoreleased keyboard listeners with both callbacks still empty; null when memory runs
 * out.
 */
#include "kiln/event/EventListenerKeyboard.h"

#include <new>

namespace kiln {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener)
        listener->autorelease();
    return listener;
}

}  // namespace kiln
