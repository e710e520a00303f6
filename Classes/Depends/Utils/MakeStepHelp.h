#pragma once
#include <functional>
#include <string>

#include "kiln/math/Vec2.h"

namespace kiln {
class Action;
class Node;
}  // namespace kiln

class DragNode;

// Steps that the making screens of both lines share, written once here so
// that their numbers cannot drift apart between screens.
class MakeStepHelp {
public:
    // The roll of a bowl, pan or dish that enters from the side: a plain move
    // by (distance, 0) in `moveDuration` and, together with it, a turn by
    // -3600 degrees in 1.5 s under elastic ease-out of period 1.0. Only the
    // turn is eased. The caller places the node `distance` away from where
    // it is to rest.
    static void rollIn(kiln::Node* node, float distance, float moveDuration = 1.0f);

    // The progress bar sliding in or out at the top of the screen. Its
    // running actions stop first. In: placed at the plain position
    // (W / 2, H - 150 + 500), shown, moved by (0, -500) in 0.5 s eased back
    // out, so it rests 150 below the top. Out: placed at (W / 2, H - 150),
    // moved by (0, 500) in 0.5 s eased back in, then hidden. W and H are the
    // visible size. Without a bar nothing happens.
    static void slideBar(kiln::Node* bar, bool show);

    // Flies a dragged ingredient or tool in to `target` (its parent's space)
    // with ActionHelper::showBezier: from below the corner of `direction`,
    // after `delay`, in 0.65 s. The node's origin, where a failed drop sends
    // it back, is `target` from this call on, so a node caught in its flight
    // still goes home to its place.
    //
    // On landing, after a further `touchDelay` seconds (none when 0), its
    // touch is switched on only if `mayTouch` says so (no pour running, no
    // tool picked; always when none is given), and then `landed` runs. With a
    // delay the touch goes off on landing and stays off through the wait, so
    // nodes of one batch become touchable together. Whether the node takes
    // touches during its flight is the caller's: set it before or after this
    // call.
    //
    // Returns the flight, so that a drop during it can stop it alone.
    static kiln::Action* flyIn(DragNode* node, const kiln::Vec2& target, int direction, float delay,
                               float touchDelay, const std::function<bool()>& mayTouch,
                               const std::function<void()>& landed = nullptr);

    // The speed shake of a mixing bowl: ActionHelper::createShakeAction with
    // `distance` and `time`, forever, tagged `ownTag`, from `rest` (the
    // node's parent space). Unless the node runs the other state's shake
    // (`otherTag`) it first stops every action and goes back to `rest`; then,
    // unless it runs its own, it does so again and starts its own. So each
    // call restarts the shake of its state from the rest point.
    static void restartShake(kiln::Node* node, int otherTag, int ownTag, float distance, float time,
                             const kiln::Vec2& rest);

    // Sends a node home after a failed drop: its touch off, DragNode::back
    // with `zOrder` (1.0 s), then `arrived` and, only if `mayTouch` says so
    // (always when none is given), its touch on again.
    static void sendHome(DragNode* node, int zOrder, const std::function<bool()>& mayTouch,
                         const std::function<void()>& arrived = nullptr);

    // The electric mixer at work or at rest. On: unless already running, its
    // endless shake (ActionHelper::createShakeAction (5, 0.05)) and the
    // endless turn of its beater, the child "stick" (frames 2 to 4 of
    // "content/make/common/agitator1_", 0.2 s each), both tagged `tag`. Off:
    // every action of both stops. A mixer not yet picked has no beater, and
    // only the mixer itself shakes. Nothing without a mixer.
    static void mixerWork(kiln::Node* mixer, bool on, int tag);

    // The three splashes of a spilt bowl in `layer`, from the seeded random
    // source: each at the visible centre + (30 a - 300, 30 b - 300) with a
    // and b below 20, transparent at scale 0.3; after 0.1, 0.3 and 0.5 s it
    // fades in (0.3 s) with "splash.mp3", grows to 0.8 + 0.04 c (c below 10)
    // in 0.5 s, waits 1.0 s and fades out (1.0 s). They stay, unseen.
    static void spillSplashes(kiln::Node* layer, const std::string& picture);

    // Saves what `contents` draws with its own transform, on transparent
    // white, as a PNG with alpha of `width` x `height` in the writable
    // folder under `file`. Whether it was written.
    static bool saveContents(kiln::Node* contents, int width, int height, const std::string& file);
};
