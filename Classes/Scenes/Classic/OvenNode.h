#pragma once
#include "kiln/base/Macros.h"
#include <functional>

#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"
#include "kiln/ui/Widget.h"

namespace kiln {
class Event;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace kiln

// The oven prop of the baking screen, laid out by "res/OvenNode.csb": a body,
// a closed and an open door and an on-off switch. It tells its owner of every
// change through stateCallback; the owner decides the flow (putting the food
// in, enabling the switch, ending the baking time, opening the door), and the
// oven shows the pictures, the door animation and the sounds of each step.
//
// A layout that does not load, or lacks one of its five children, is logged
// naming what is missing. The oven still builds: every step skips what is
// missing and still reports its state. Without the body both door rectangles
// are empty, so nothing can be dropped in or tapped.
class OvenNode : public kiln::Node {
public:
    enum State {
        kDoorOpened = 0,
        kDoorClosed = 1,
        kSwitchedOn = 4,
        kSwitchedOff = 5,
        kBakeOK = 6,
    };

    KILN_CREATE_FUNC(OvenNode)
    bool init() override;

    // The door taps: the listener claims every touch and swallows none.
    virtual bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchMoved(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchEnded(kiln::Touch* touch, kiln::Event* event);
    virtual void onTouchCancelled(kiln::Touch* touch, kiln::Event* event);

    // Back to the start, without a report: switch off and untouchable, door
    // open, door taps off, not working, state 0.
    void reset();
    void setSwitchEnable(bool enabled);
    // No screen enables the door taps; the owner opens and closes the door.
    void setDoorTouchEnable(bool enabled) { doorTouchEnabled = enabled; }
    // Into the layout root at z-order 1: above the body, under both doors.
    // The caller places it.
    void putinFood(kiln::Node* food);
    void openDoor();
    void closeDoor();
    // Reports 6 first, then plays "baking_ok.mp3" and ends the working look.
    // The stored state and the working flag stay as they are.
    void bakeOK();
    // Where food is dropped, in world space.
    kiln::Rect getDoorWorldRect() const;
    // The switch in world space: where the owner's tap hints go.
    kiln::Vec2 getSwitchWorldPosition() const;

    // The switch's touch listener: only a release on it counts.
    void onSwitchCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    int getState() const { return state; }
    bool isDoorOpen() const { return doorOpen; }
    bool isWorking() const { return working; }
    bool isDoorTouchEnabled() const { return doorTouchEnabled; }
    kiln::Node* getLayoutRoot() const { return root; }
    kiln::Sprite* getOvenSprite() const { return ovenSprite; }
    kiln::Sprite* getDoorCloseSprite() const { return doorCloseSprite; }
    kiln::Sprite* getDoorOpenSprite() const { return doorOpenSprite; }
    kiln::Sprite* getSpareSwitch() const { return spareSwitch; }
    kiln::ui::Button* getSwitch() const { return switchButton; }

    std::function<void(State)> stateCallback;

protected:
    OvenNode() = default;
    void report(State value);
    void showSwitchPicture(const char* picture);
    void setDoorPicture(const char* picture);
    // A rectangle of the body's own space with its origin taken to world
    // space and its size kept; empty without a body.
    kiln::Rect bodyRectToWorld(const kiln::Rect& rect) const;

    kiln::Node* root = nullptr;
    kiln::Sprite* ovenSprite = nullptr;
    kiln::Sprite* doorCloseSprite = nullptr;
    kiln::Sprite* doorOpenSprite = nullptr;
    kiln::Sprite* spareSwitch = nullptr;
    kiln::ui::Button* switchButton = nullptr;
    int state = kDoorOpened;
    bool doorOpen = true;
    bool working = false;
    bool doorTouchEnabled = false;
};
