#pragma once
#include <functional>

#include "kiln/math/Vec2.h"

namespace kiln {
class Action;
class ActionInterval;
class Node;
}  // namespace kiln

// Ready-made actions of the game's look.
class ActionHelper {
public:
    // Direction that flies in from below the lower-left corner; every other
    // direction comes from below the lower-right corner.
    static constexpr int kFromLowerLeft = 2;

    // Puts the node just off-screen at once, one node size (its scaled
    // bounding box) beyond the corner: (-w, -h) for the lower-left corner,
    // (visible width + w, -h) for the lower-right, so whatever its anchor no
    // part of it shows. After `delay` it flies to `target` in `duration` on a
    // Bézier curve whose two control points are both (midpoint of start and
    // target in x, target y + 80), then calls `callback` if there is one.
    // Positions are in the node's parent space, taken as the screen's.
    // Returns the action run on the node.
    static kiln::Action* showBezier(kiln::Node* node, const kiln::Vec2& target, int direction, float delay,
                                    const std::function<void()>& callback, float duration);
    // The off-screen start showBezier uses.
    static kiln::Vec2 getBezierStart(const kiln::Node* node, int direction);

    // A 0.58 s wobble of absolute scales: (1.0, 0.9) in 0.13 s, (0.92, 1.0)
    // in 0.11 s, (1.0, 0.96) in 0.10 s, (0.98, 1.0) in 0.09 s, (1.0, 0.99) in
    // 0.08 s, (0.99, 1.0) in 0.07 s. It leaves the node at 0.99 x 1.0.
    static kiln::ActionInterval* getJellyAction();
    // Forever: (1.08, 0.9), (0.9, 1.08), (1, 1), 0.2 s each.
    static kiln::ActionInterval* createRollJelly();
    // Moves by (-d, -d) in t, (2d, 2d) in 2t, (-2d, -2d) in 2t and (d, d) in t:
    // back where it started after 6t.
    static kiln::ActionInterval* createShakeAction(float distance, float time);
};
