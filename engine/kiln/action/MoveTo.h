#pragma once
#include "kiln/action/MoveBy.h"

namespace kiln {

// Moves its node to a position: a move by (end - position at the start), so
// it combines with other moves the same way.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    // Not reversible: logs and gives nothing.
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 positionAt(float t) const override;

    Vec2 _end;
};

}  // namespace kiln
