/*
 * Flips the node's visibility from whatever it is when update() runs, so two flips cancel out and
 * reverse() can simply give a clone.
 */
#include "kiln/action/ToggleVisibility.h"

#include <new>

#include "kiln/node/Node.h"

namespace kiln {

ToggleVisibility* ToggleVisibility::create()
{
    auto* action = new (std::nothrow) ToggleVisibility();
    if (action)
        action->autorelease();
    return action;
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

ActionInstant* ToggleVisibility::reverse() const { return clone(); }

void ToggleVisibility::update(float)
{
    if (_target)
        _target->setVisible(!_target->isVisible());
}

}  // namespace kiln
