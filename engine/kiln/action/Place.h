#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// Puts its node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    // Placing again: a reversed sequence still lands on the same spot.
    Place* reverse() const override;
    void update(float t) override;

protected:
    Vec2 _position;
};

}  // namespace kiln
