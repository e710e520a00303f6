/*
 * Scales a node relative to its scale at the start, using ScaleTo's blending and replacing only
 * the end scale.
 */
#include "kiln/action/ScaleBy.h"

#include <new>

#include "kiln/base/Log.h"

namespace kiln {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new (std::nothrow) ScaleBy();
    // The ones are placeholders, since startWithTarget works out the end scale on each run.
    if (action && action->initWithDuration(duration, 1, 1)) {
        action->_factorX = factorX;
        action->_factorY = factorY;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

ScaleBy* ScaleBy::reverse() const
{
    if (_factorX == 0 || _factorY == 0) {
        log("ScaleBy: a zero factor cannot be reversed");
        return nullptr;
    }
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

void ScaleBy::startWithTarget(Node* target)
{
    // This must come first, as it reads the start scale: from 2 with factor 3 the end is 6.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

}  // namespace kiln
