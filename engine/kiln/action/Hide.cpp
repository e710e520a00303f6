/*
 * Hides the node in its update, ignoring the fraction. The reverse is a Show, even if the node was
 * already hidden before.
 */
#include "kiln/action/Hide.h"

#include <new>

#include "kiln/action/Show.h"
#include "kiln/node/Node.h"

namespace kiln {

Hide* Hide::create()
{
    auto* action = new (std::nothrow) Hide();
    if (action)
        action->autorelease();
    return action;
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float)
{
    if (_target)
        _target->setVisible(false);
}

}  // namespace kiln
