#pragma once
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "kiln/math/Vec2.h"

class ClassicMixScene;
class DragNode;
namespace kiln {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace kiln

// A mixing screen running as the first screen, with a clock counted from
// its entry, and the moves a child makes on it: dragging ingredients onto
// the bowl or beside it, picking a tool, stirring.
class ClassicMixTest : public ScreenTest {
protected:
    // A new mixing screen for `kind` (foodType); the clock starts at 0.
    void startScreen(int kind);
    // Seconds since the screen entered.
    float now() const;
    // Runs frames until the clock shows `t` (nothing when it is past).
    void runTo(float t);

    // Finger 1 from `from` to `to` in `steps` equal moves, one a frame, then
    // lifted; the drop happens in the frame after the lift.
    void drag(const kiln::Vec2& from, const kiln::Vec2& to, int steps = 4);
    // Drags ingredient `index` (its node's place) so that its place ends on
    // `target` (content layer = world).
    void dragIngredientTo(int index, const kiln::Vec2& target);
    void dropOnBowl(int index);
    // Runs until ingredient `index` takes touches (at most `seconds`).
    bool waitTouchable(int index, float seconds = 8.0f);
    // Pours the eight ingredients in order, each as soon as it takes
    // touches; returns right after the eighth count (tools called).
    void addAllIngredients();

    // Touches the waiting tool and waits for it to arrive in the bowl.
    void pick(DragNode* tool);
    void pickSpoon();
    void pickMixer();
    // Sends the stirring component's speed report, as a stir would.
    void report(float speed);

    static kiln::Vec2 worldOf(const kiln::Node* node);
    static std::vector<kiln::ParticleSystem*> particlesOf(const kiln::Node* node);
    static kiln::Sprite* childShowing(const kiln::Node* parent, const std::string& picture);
    static bool shows(const kiln::Node* sprite, const std::string& picture);

    ClassicMixScene* screen = nullptr;

private:
    uint64_t _entryFrame = 0;
};
