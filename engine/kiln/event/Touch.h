#pragma once
#include "kiln/base/Ref.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// One finger on the screen. Locations are in world space (design points, y
// up, origin at the lower left).
class Touch : public Ref {
public:
    Touch() = default;

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // The movement since the previous event of this touch.
    Vec2 getDelta() const { return _location - _previous; }

    // A new touch: start, previous and current location are all `location`.
    void setTouchInfo(int id, const Vec2& location);
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

}  // namespace kiln
