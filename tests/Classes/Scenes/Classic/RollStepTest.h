#pragma once
#include <cstdint>
#include <string>

#include "../../ScreenTest.h"
#include "kiln/math/Vec2.h"

// The fixture of the rolling, shape-choosing and ball steps: the screen
// fixture with a clock that starts when the screen enters the stage and one
// finger to drag with.
class RollStepTest : public ScreenTest {
protected:
    // Runs the screen as the first one and starts the clock.
    template <class T>
    T* start()
    {
        runScene(T::scene());
        entered = director()->getTotalFrames();
        return running<T>();
    }

    // Seconds since the screen entered, in whole frames.
    float now() const;
    // Runs to `t` seconds after the entry (nothing when that has passed).
    void runTo(float t);

    // Finger 0: down, moves and up, each delivered in the next frame.
    void press(const kiln::Vec2& at);
    void moveFinger(const kiln::Vec2& to);
    void lift();
    const kiln::Vec2& fingerAt() const { return finger; }

    // Whether the named effect plays now as the looped one.
    bool loopPlaying(const std::string& file) const;

    // Positions reached by moves and eased actions, to a hundredth.
    static bool isNear(const kiln::Vec2& a, const kiln::Vec2& b);

    uint64_t entered = 0;

private:
    kiln::Vec2 finger;
};
