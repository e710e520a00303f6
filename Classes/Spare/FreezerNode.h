#pragma once
#include <functional>

#include "kiln/base/Macros.h"
#include "kiln/node/Node.h"

namespace kiln {
class Sprite;
}

// A kitchen freezer: a tap on it swings its door open or shut, and the
// owner can set it running, shaking and humming until it is stopped. Each
// door change made by a tap is reported to the owner.
//
// A tap counts where it ends: inside the body's box, moved up by its own
// height while the door is open; it may begin anywhere.
//
// Kept as designed: stopFreeze may leave the freezer up to 2 points aside,
// since the shake stops wherever it is; a second doFreeze doubles the shake
// but, one loop playing at a time, not the hum; the hum does not stop when
// the freezer leaves the stage.
class FreezerNode : public kiln::Node {
public:
    using DoorCallback = std::function<void(FreezerNode*)>;

    KILN_CREATE_FUNC(FreezerNode)
    bool init() override;

    virtual bool getIsOpen() const { return isOpen; }
    virtual bool getTouchEnable() const { return touchEnable; }
    virtual void setTouchEnable(bool enable) { touchEnable = enable; }

    // The flag changes at once; the swing takes 0.5 s. A swing under way is
    // stopped first, so the last call decides how the door ends.
    void openDoor();
    void closeDoor();
    void doFreeze();
    void stopFreeze();

    DoorCallback doorCallback;

    kiln::Sprite* getBodySprite() const { return bodySprite; }
    kiln::Sprite* getBodyFrontSprite() const { return bodyFrontSprite; }
    kiln::Sprite* getClosedDoorSprite() const { return closedDoorSprite; }
    kiln::Sprite* getOpenDoorSprite() const { return openDoorSprite; }

protected:
    FreezerNode() = default;

    void onTapEnded(const kiln::Vec2& location);

    bool isOpen = false;
    bool touchEnable = true;
    kiln::Sprite* bodySprite = nullptr;
    kiln::Sprite* bodyFrontSprite = nullptr;
    kiln::Sprite* closedDoorSprite = nullptr;
    kiln::Sprite* openDoorSprite = nullptr;
};
