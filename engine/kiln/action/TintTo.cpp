/*
 * Blends each colour channel linearly from the node's colour at the start to a fixed one, working
 * from those two on every update so that rounding does not build up.
 */
#include "kiln/action/TintTo.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/node/Node.h"

namespace kiln {

namespace {
uint8_t mix(uint8_t from, uint8_t to, float t)
{
    // A t outside 0 to 1 can leave the byte range, so the clamp comes before the cast: from 100 to
    // 200 at t 1.6 gives 260, held at 255.
    return static_cast<uint8_t>(std::clamp(std::lround(from * (1 - t) + to * t), 0L, 255L));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new (std::nothrow) TintTo();
    if (action && action->initWithDuration(duration)) {
        action->_to = color;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::clone() const { return create(_duration, _to); }

TintTo* TintTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintTo::update(float t)
{
    if (_target)
        _target->setColor(Color3B(mix(_from.r, _to.r, t), mix(_from.g, _to.g, t), mix(_from.b, _to.b, t)));
}

}  // namespace kiln
