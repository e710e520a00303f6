#pragma once
#include <string>

namespace kiln {

// One of the things a bone can show.
struct DisplayData {
    enum class Kind {
        // Shows nothing (a slot kept free, or one a node is put into later).
        EMPTY,
        // A frame of the sprite-frame cache, by name.
        FRAME,
        // A picture file, by its path from the asset root.
        IMAGE,
    };
    Kind kind = Kind::EMPTY;
    // The frame name or the picture path: what the bone reports as the name
    // of the display.
    std::string name;
};

}  // namespace kiln
