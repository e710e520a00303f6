#pragma once
#include "kiln/base/Macros.h"
#include <functional>
#include <string>

#include "kiln/armature/MovementEventType.h"
#include "kiln/node/Node.h"

namespace kiln {
class Armature;
}

// One guest of the serving screen: a node holding the guest's skeletal
// armature, which plays its movements by name and reports their events to
// movementCallback.
//
// A guest whose armature files are missing has no armature: that is logged
// once, when the role is set, and every animation call then does nothing.
class RoleModel : public kiln::Node {
public:
    using MovementCallback =
        std::function<void(kiln::Armature* armature, kiln::MovementEventType type, const std::string& movement)>;

    KILN_CREATE_FUNC(RoleModel)
    ~RoleModel() override;
    bool init() override;

    // Registers the sheets folder + name + i (".png", ".plist") for i below
    // sheetCount, with the description folder + name + ".ExportJson", and
    // makes the armature `name` in place of any earlier one.
    void setRole(const std::string& folder, const std::string& name, int sheetCount);
    // Stops, then plays the movement from its start (default blend), on
    // repeat or once: a movement already playing starts over.
    void playArmation(const std::string& name, bool loop);
    // The movement of that place in the file's list, without stopping first.
    void playArmation(int index, bool loop);
    // Jumps to the frame of the current movement and holds it.
    void gotoAndPause(int frame);
    kiln::Armature* getArmature() const { return armature; }

    // Set by the screen; empty at first.
    MovementCallback movementCallback;

protected:
    RoleModel() = default;

    // A child of this node once setRole has made it.
    kiln::Armature* armature = nullptr;
};
