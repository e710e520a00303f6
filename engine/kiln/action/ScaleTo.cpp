/*
 * Blends a node's x and y scale linearly from their values at the start to a fixed end, which is
 * set at creation.
 */
#include "kiln/action/ScaleTo.h"

#include <new>

#include "kiln/node/Node.h"

namespace kiln {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new (std::nothrow) ScaleTo();
    if (action && action->initWithDuration(duration, scaleX, scaleY)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

// Only the end scale is passed on; the copy reads its own start when it is started.
ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleTo* ScaleTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        // Read at each start and not at creation, so a repeated run begins from the scale the node
        // has by then.
        _startX = target->getScaleX();
        _startY = target->getScaleY();
    }
}

void ScaleTo::update(float t)
{
    // Weighted this way both ends are exact.
    if (_target)
        _target->setScale(_startX * (1 - t) + _endX * t, _startY * (1 - t) + _endY * t);
}

}  // namespace kiln
