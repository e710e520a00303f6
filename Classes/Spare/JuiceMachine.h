#pragma once
#include <functional>

#include "kiln/base/Macros.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class ClippingNode;
class NodeGrid;
class Ref;
class Sprite;
namespace ui {
class Button;
}
}  // namespace kiln

// A juice dispenser: a tank of juice behind a window, a flavour label and a
// lever that runs the machine while the child holds it down. Running, the
// juice ripples and sinks 5 points every 2.3 s and a pouring sound loops.
// Its parts stand where "MachineNode.csb" puts them.
//
// The lever starts disabled: the owner enables getSwitchButton() when the
// child may use it. Every switch change is reported.
//
// Kept as designed: a released lever rests 20 points above where init put
// it; the juice only ever sinks; leaving the stage stops whatever loop the
// sound front plays.
class JuiceMachine : public kiln::Node {
public:
    using SwitchCallback = std::function<void(JuiceMachine*, bool on)>;

    KILN_CREATE_FUNC(JuiceMachine)
    bool init() override;
    void onExit() override;

    // Label and juice pictures of the flavour (0 shows number 1 of each).
    void setFlavor(int flavor);
    // A press runs the machine, a release or a cancel stops it.
    void onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    void _turnOn(bool on);

    SwitchCallback switchCallback;

    kiln::ClippingNode* getJuiceClip() const { return juiceClip; }
    kiln::Sprite* getMachineBackSprite() const { return machineBackSprite; }
    kiln::Sprite* getMachineFrontSprite() const { return machineFrontSprite; }
    kiln::ui::Button* getSwitchButton() const { return switchButton; }
    kiln::NodeGrid* getJuiceGrid() const { return juiceGrid; }
    kiln::Sprite* getJuiceSprite() const { return juiceSprite; }
    kiln::Sprite* getSwitchBaseSprite() const { return switchBaseSprite; }
    kiln::Sprite* getTasteLabelSprite() const { return tasteLabelSprite; }
    const kiln::Vec2& getSwitchRestPosition() const { return switchRestPosition; }

protected:
    JuiceMachine() = default;

    kiln::ClippingNode* juiceClip = nullptr;
    kiln::Sprite* machineBackSprite = nullptr;
    kiln::Sprite* machineFrontSprite = nullptr;
    kiln::ui::Button* switchButton = nullptr;
    kiln::NodeGrid* juiceGrid = nullptr;
    kiln::Sprite* juiceSprite = nullptr;
    kiln::Sprite* switchBaseSprite = nullptr;
    kiln::Sprite* tasteLabelSprite = nullptr;
    kiln::Vec2 switchRestPosition;
};
