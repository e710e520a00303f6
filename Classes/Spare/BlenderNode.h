#pragma once
#include <functional>

#include "kiln/node/Layer.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class Event;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace kiln

class BlenderCup;

// A blender machine with its jug (a BlenderCup with physics) standing on it.
// Type 0 is worked by a crank: dragging it turns it, and every 120 moves
// the jug goes one crushing stage further; everything pauses while no
// finger is on the crank. Type 1 has a switch: one tap runs the jug's 8 s
// automatic crushing, and once it has finished the lit switch takes one
// more tap that switches the machine off.
//
// The owner prepares the jug (its juice and ice) through getCup() and makes
// the machine operable when the child may start: the machine never does so
// itself, and the electric switch also starts untouchable.
//
// Kept as designed: the crank's hit area is its box taken through the
// machine's node-to-parent transform, with only its corner then converted to
// world space.
class BlenderNode : public kiln::Layer {
public:
    using Callback = std::function<void()>;

    static BlenderNode* create(int type);
    virtual bool init(int type);

    // The crank's touch handlers (type 0); a cancelled touch ends like a lift.
    virtual bool TouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void TouchMove(kiln::Touch* touch, kiln::Event* event);
    virtual void TouchEnded(kiln::Touch* touch, kiln::Event* event);
    // The switch's touch handler (type 1).
    void onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    // Called when a touch lands on the crank and when the switch starts.
    Callback operateCallback;
    Callback crushEndCallback;
    // The tap on the lit switch after crushing (type 1).
    Callback switchOffCallback;

    BlenderCup* getCup() const { return cup; }
    kiln::Sprite* getMachineSprite() const { return machineSprite; }
    kiln::Sprite* getCrankSprite() const { return crankSprite; }
    kiln::ui::Button* getSwitchButton() const { return switchButton; }
    int getType() const { return type; }
    void setOperable(bool value) { operable = value; }
    bool isOperable() const { return operable; }
    // The next manual stage.
    int getCrushStage() const { return crushStage; }
    int getMoveCount() const { return moveCount; }
    bool isFinished() const { return finished; }

protected:
    BlenderNode() = default;

    // Told by the jug when crushing has finished.
    void onCrushEnd();

    kiln::Sprite* machineSprite = nullptr;
    kiln::Sprite* crankSprite = nullptr;
    kiln::ui::Button* switchButton = nullptr;
    BlenderCup* cup = nullptr;
    int type = 0;
    bool operable = false;
    int crushStage = 0;
    int moveCount = 0;
    bool finished = false;
};
