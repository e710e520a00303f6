#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// An interval action that carries its node along a path measured from where
// the node stood at the start. Every update adds only this action's own
// change since its last one, so several moves on one node, and positions set
// by hand in between, add up.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The offset from the start at fraction t.
    virtual Vec2 offsetAt(float t) const = 0;
    // The position at fraction t.
    virtual Vec2 positionAt(float t) const { return _start + offsetAt(t); }
    // For moves to an absolute end: lands on `end` exactly at t = 1 unless
    // something else moved the node meanwhile.
    Vec2 endPosition(const Vec2& end) const { return end + (_start - _origin); }

    Vec2 _origin;  // where the node stood at the start
    Vec2 _start;   // the origin shifted by every other move since
    Vec2 _last;    // where this action last put the node
};

}  // namespace kiln
