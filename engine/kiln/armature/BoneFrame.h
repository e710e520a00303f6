#pragma once
#include "kiln/armature/BonePose.h"

namespace kiln {

// One keyframe of a bone in a movement.
struct BoneFrame {
    int frame = 0;
    BonePose pose;
    // Whether the keyframe switches the display, and to which (-1 hides).
    bool setsDisplay = false;
    int displayIndex = 0;
    // false: the pose holds until the next keyframe instead of sliding to it.
    bool tween = true;
};

}  // namespace kiln
