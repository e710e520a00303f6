#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Scene;
}

// A child's hands on the game, drawn from a seed: taps on what can be
// touched and anywhere, drags of any length and speed, touches cancelled
// half-way, a second finger, the back key, trips to the background, and
// pauses. The same seed and the same screens give the same input.
class RandomPlayer {
public:
    struct Input {
        enum class Kind { DOWN, MOVE, UP, CANCEL, BACK, BACKGROUND, FOREGROUND };
        int frame;  // frames after the gesture starts
        Kind kind;
        int finger = 0;
        kiln::Vec2 point;
    };
    // One gesture: its inputs in frame order, then nothing until `frames`
    // have passed.
    struct Gesture {
        std::string what;
        std::vector<Input> inputs;
        int frames = 1;
    };

    explicit RandomPlayer(uint64_t seed) : _random(seed) {}

    // What the player sees to aim at: the points that would take a touch
    // now, and the middles of the pictures shown (a bowl to drop into, dough
    // to roll over).
    struct Aims {
        std::vector<kiln::Vec2> targets;
        std::vector<kiln::Vec2> pictures;
    };

    // The next gesture, aimed at what the player sees or anywhere in `screen`.
    Gesture next(const Aims& aims, const kiln::Rect& screen);
    // Only the back key, as a child who finds nothing to touch presses it.
    static Gesture backKey();

    // The middle of everything on the running scene that would take a touch
    // now: visible, enabled menu items and widgets, and the pictures of the
    // other nodes whose touch listeners hear, inside `screen`. Nothing during
    // a transition, when input is dropped.
    static std::vector<kiln::Vec2> touchTargets(const kiln::Rect& screen);
    // The middles of the visible pictures of the running scene smaller than
    // half the screen, inside it.
    static std::vector<kiln::Vec2> pictureMiddles(const kiln::Rect& screen);
    // Whether the running scene shows any picture at all; a screen that shows
    // none is one whose contents are not built yet.
    static bool showsAnyPicture(const kiln::Scene* scene);

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    kiln::Vec2 anywhere(const kiln::Rect& screen);
    kiln::Vec2 pick(const std::vector<kiln::Vec2>& points, const kiln::Rect& screen);
    Gesture tap(kiln::Vec2 at, const char* what);
    Gesture drag(kiln::Vec2 from, kiln::Vec2 to, const kiln::Rect& screen, bool cancel);
    Gesture twoFingers(const Aims& aims, const kiln::Rect& screen);

    std::mt19937_64 _random;
};
