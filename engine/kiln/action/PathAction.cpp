/*
 * Moves a node along a path while absorbing outside moves.
 */
#include "kiln/action/PathAction.h"

#include "kiln/node/Node.h"

namespace kiln {

void PathAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _origin = _start = _last = target->getPosition();
}

void PathAction::update(float t)
{
    if (!_target)
        return;
    // Compares before _last is overwritten: a node left at 10 and found at 15 shifts the path by
    // 5.
    _start += _target->getPosition() - _last;
    _last = positionAt(t);
    _target->setPosition(_last);
}

}  // namespace kiln
