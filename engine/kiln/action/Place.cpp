/*
 * Sets an absolute position in its update, ignoring the fraction. The earlier position is not
 * kept, so the reverse is a copy, not an undo.
 */
#include "kiln/action/Place.h"

#include <new>

#include "kiln/node/Node.h"

namespace kiln {

Place* Place::create(const Vec2& position)
{
    auto* action = new (std::nothrow) Place();
    if (!action)
        return nullptr;
    action->_position = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const { return create(_position); }

Place* Place::reverse() const { return clone(); }

void Place::update(float)
{
    if (_target)
        _target->setPosition(_position);
}

}  // namespace kiln
