#pragma once
#include "kiln/armature/ArmatureData.h"

namespace kiln {

// Puts an armature's sprite sheets into the sprite-frame and texture caches
// and takes them out again.
class ArmatureSheets {
public:
    // Loads the sheet's frames with its picture; a missing sheet or picture
    // is logged by the caches and adds nothing.
    static void load(const ArmatureData::Sheet& sheet);
    // Removes the frames the sheet added and its picture from the caches.
    // What is on the stage keeps drawing: sprites hold their own pictures.
    static void unload(const ArmatureData::Sheet& sheet);
};

}  // namespace kiln
