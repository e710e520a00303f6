/*
 * Splits the run into equal slices, one per blink, and shows the opposite of the starting
 * visibility in the first half of each. startWithTarget() records that visibility; the last update
 * and stop() put it back.
 */
#include "kiln/action/Blink.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/node/Node.h"

namespace kiln {

Blink* Blink::create(float duration, int times)
{
    auto* action = new (std::nothrow) Blink();
    if (action && action->initWithDuration(duration)) {
        if (times < 1) {
            log("Blink: %d blinks, using 1", times);
            times = 1;
        }
        action->_times = times;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

Blink* Blink::clone() const { return create(_duration, _times); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _wasVisible = target->isVisible();
}

void Blink::stop()
{
    // Has to come before the base call, which clears _target.
    if (_target)
        _target->setVisible(_wasVisible);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!_target)
        return;
    if (t >= 1.0f) {
        _target->setVisible(_wasVisible);
        return;
    }
    // With 2 blinks a slice is 0.5: t = 0.6 gives phase 0.1, still flipped; t = 0.8 gives 0.3,
    // past 0.25, so the starting state shows.
    float slice = 1.0f / static_cast<float>(_times);
    float phase = std::fmod(t, slice);
    _target->setVisible(phase > slice / 2 ? _wasVisible : !_wasVisible);
}

}  // namespace kiln
