/*
 * Makes the node visible in update(), which ignores the time fraction and does nothing without a
 * target; reverse() gives a Hide.
 */
#include "kiln/action/Show.h"

#include <new>

#include "kiln/action/Hide.h"
#include "kiln/node/Node.h"

namespace kiln {

Show* Show::create()
{
    auto* action = new (std::nothrow) Show();
    if (action)
        action->autorelease();
    return action;
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float)
{
    if (_target)
        _target->setVisible(true);
}

}  // namespace kiln
