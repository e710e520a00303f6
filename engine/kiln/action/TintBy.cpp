/*
 * Shifts a node's colour from the one read at the start. Each update works from that stored colour
 * and not the current one, so rounding does not build up, and colour changes made by others
 * meanwhile are overwritten.
 */
#include "kiln/action/TintBy.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/node/Node.h"

namespace kiln {

namespace {
uint8_t shift(uint8_t from, int16_t delta, float t)
{
    // The clamp comes before the narrowing cast, which would otherwise wrap: 200 with a delta of
    // 100 at t 1 gives 300, held at 255.
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * t), 0L, 255L));
}
}  // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    auto* action = new (std::nothrow) TintBy();
    if (action && action->initWithDuration(duration)) {
        action->_deltaR = deltaRed;
        action->_deltaG = deltaGreen;
        action->_deltaB = deltaBlue;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const
{
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintBy::update(float t)
{
    if (_target)
        _target->setColor(
            Color3B(shift(_from.r, _deltaR, t), shift(_from.g, _deltaG, t), shift(_from.b, _deltaB, t)));
}

}  // namespace kiln
