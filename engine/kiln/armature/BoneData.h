#pragma once
#include <string>
#include <vector>

#include "kiln/armature/BonePose.h"
#include "kiln/armature/DisplayData.h"

namespace kiln {

// A bone of an armature definition.
struct BoneData {
    std::string name;
    // Empty for a bone hanging from the armature itself.
    std::string parent;
    int zOrder = 0;
    // Its pose when no movement says otherwise.
    BonePose rest;
    std::vector<DisplayData> displays;
    // The display shown at first; -1 shows none.
    int displayIndex = 0;
};

}  // namespace kiln
