#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace kiln

// The fixture of the rolling and the ball screens: the screen fixture with
// a clock that starts when the screen enters the stage, one finger to drag
// with, and finders for what a player sees.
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

    static std::vector<kiln::Sprite*> findSprites(const kiln::Node* root, const std::string& picture);
    static kiln::Sprite* findSprite(const kiln::Node* root, const std::string& picture);
    static std::vector<kiln::ParticleSystem*> findParticles(const kiln::Node* root);

    uint64_t entered = 0;

private:
    kiln::Vec2 finger;
};
