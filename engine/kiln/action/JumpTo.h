#pragma once
#include "kiln/action/JumpBy.h"

namespace kiln {

// Jumps its node to a position: a jump by (end - position at the start).
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // Not reversible: logs and gives nothing.
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 positionAt(float t) const override;

    Vec2 _end;
};

}  // namespace kiln
