/*
 * Turns a node by a fixed amount while letting other changes to its rotation stand.
 * startWithTarget records the rotation, and each update takes whatever has changed since the last
 * one into the start before setting start plus angle times t. The planar and 3-D cases share the
 * same fields, the planar one using z alone.
 */
#include "kiln/action/RotateBy.h"

#include <new>

#include "kiln/node/Node.h"

namespace kiln {

RotateBy* RotateBy::create(float duration, float degrees)
{
    auto* action = new (std::nothrow) RotateBy();
    if (action && action->initWithDuration(duration, Vec3(0, 0, degrees), false)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees)
{
    auto* action = new (std::nothrow) RotateBy();
    if (action && action->initWithDuration(duration, degrees, true)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool RotateBy::initWithDuration(float duration, const Vec3& degrees, bool is3D)
{
    _angle = degrees;
    _is3D = is3D;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const
{
    return _is3D ? create(_duration, _angle) : create(_duration, _angle.z);
}

RotateBy* RotateBy::reverse() const
{
    Vec3 back = _angle * -1.0f;
    return _is3D ? create(_duration, back) : create(_duration, back.z);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _start = _last = _is3D ? target->getRotation3D() : Vec3(0, 0, target->getRotation());
}

void RotateBy::update(float t)
{
    if (!_target)
        return;
    if (_is3D) {
        // The difference is what others turned since the last update. From 10 by 90, t 0.5 sets
        // 55; if another action then adds 5, the start becomes 15 and t 1 sets 105.
        _start = _start + (_target->getRotation3D() - _last);
        _last = _start + _angle * t;
        _target->setRotation3D(_last);
    } else {
        _start.z += _target->getRotation() - _last.z;
        _last.z = _start.z + _angle.z * t;
        _target->setRotation(_last.z);
    }
}

}  // namespace kiln
