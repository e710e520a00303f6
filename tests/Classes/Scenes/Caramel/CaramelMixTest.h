#pragma once
#include <cstdint>
#include <string>

#include "../../ScreenTest.h"
#include "kiln/math/Vec2.h"

class CaramelMixScene;
class DragNode;
namespace kiln {
class Node;
}

// A caramel mixing screen running as the first screen, with a clock counted
// from its entry, and the moves a child makes on it: dragging the flour and
// the pan, picking a tool, stirring.
class CaramelMixTest : public ScreenTest {
protected:
    void TearDown() override;

    // A new mixing screen; the clock starts at 0.
    void startScreen();
    // Seconds since the screen entered.
    float now() const;
    // Runs frames until the clock shows `t` (nothing when it is past).
    void runTo(float t);

    // Finger 1 from `from` to `to` in `steps` equal moves, one a frame, then
    // lifted; the drop happens in the frame after the lift.
    void drag(const kiln::Vec2& from, const kiln::Vec2& to, int steps = 4);
    // Drags the node so that its place ends on `target` (content layer =
    // world), unless something else moves it meanwhile.
    void dragNodeTo(DragNode* node, const kiln::Vec2& target, int steps = 4);
    void dropOnBowl(DragNode* node);
    // Runs until the node takes touches (at most `seconds`).
    bool waitTouchable(DragNode* node, float seconds = 8.0f);
    // Pours the flour and then the pan, each as soon as it takes touches;
    // returns right after the pan's pour has ended (the tools are called),
    // with that moment in toolsCalled.
    void addBoth();
    // A fresh screen with both poured.
    void startStirring();

    // Touches the waiting tool and waits for it to arrive in the bowl.
    void pick(DragNode* tool);
    void pickSpoon();
    void pickMixer();
    // Finger `id` down on the picked tool, then `moves` moves one a frame,
    // alternately `dx` to the right and back. The finger stays down.
    void stir(int id, int moves, float dx);
    // Sends the stirring component's speed report, as a stir would.
    void report(float speed);

    DragNode* tool() const;
    static kiln::Vec2 worldOf(const kiln::Node* node);
    static bool shows(const kiln::Node* sprite, const std::string& picture);
    // How many children of `parent` show the picture.
    static int childrenShowing(const kiln::Node* parent, const std::string& picture);

    CaramelMixScene* screen = nullptr;
    float toolsCalled = 0;

private:
    uint64_t _entryFrame = 0;
};
