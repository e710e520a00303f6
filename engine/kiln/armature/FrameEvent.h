#pragma once
#include <string>

namespace kiln {

// A named mark on a movement's timeline, reported when playing reaches it.
struct FrameEvent {
    int frame = 0;
    std::string name;
};

}  // namespace kiln
