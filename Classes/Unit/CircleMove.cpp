/*
 * Moves a node along a spiral by counting updates and computing each position afresh from the step
 * number. Creation fixes the angle per step; the radius per step has to wait for startWithTarget,
 * where the node's distance to the centre is first known. update then ignores the time it is given
 * and only multiplies the step count by these two rates.
 */
#include "Unit/CircleMove.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/node/Node.h"

using namespace kiln;

namespace {

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

CircleMove* CircleMove::create(float duration, const Vec2& centre, float endRadius, float angle)
{
    auto* move = new (std::nothrow) CircleMove();
    if (move && move->initWithDuration(duration, centre, endRadius, angle)) {
        move->autorelease();
        return move;
    }
    delete move;
    return nullptr;
}

bool CircleMove::initWithDuration(float d, const Vec2& c, float radius, float turn)
{
    if (!ActionInterval::initWithDuration(d))
        return false;
    duration = d;
    centre = c;
    endRadius = radius;
    angle = turn;
    step = 0;
    angleStep = angle * stepShare();
    return true;
}

float CircleMove::stepShare() const
{
    // Without a duration the one update the action gets is the whole run.
    if (!(duration > 0))
        return 1.0f;
    // At 1/60 s per frame a 2 s run has 120 steps, so the share is 1/120 and a 360 degree turn
    // makes 3 degrees a step.
    return Director::getInstance()->getAnimationInterval() / duration;
}

CircleMove* CircleMove::clone() const { return create(duration, centre, endRadius, angle); }

CircleMove* CircleMove::reverse() const
{
    log("reverse() not supported in CircleMove");
    return nullptr;
}

void CircleMove::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startPosition = target->getPosition();
    startRadius = startPosition.distance(centre);
    step = 0;
    radiusStep = (endRadius - startRadius) * stepShare();
}

void CircleMove::stop()
{
    step = 0;
    if (_target)
        startPosition = _target->getPosition();
    ActionInterval::stop();
}

void CircleMove::update(float)
{
    // Going from radius 100 to 40 in 120 steps changes it by -0.5 a step: step 60 gives radius 70
    // at 180 degrees.
    ++step;
    const float r = startRadius + radiusStep * static_cast<float>(step);
    const float degrees = static_cast<float>(step) * angleStep;
    const float radians = degrees * kPi / 180.0f;
    log("=====angle==%f,%f", degrees, radians);
    if (_target)
        _target->setPosition(centre + Vec2(r * std::cos(radians), r * std::sin(radians)));
}
