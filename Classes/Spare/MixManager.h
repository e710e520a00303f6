#pragma once
#include <vector>

#include "kiln/math/Vec2.h"

// The points a stirring or drawing step collects, in the order they came.
class MixManager {
public:
    void addPoint(const kiln::Vec2& point);

    std::vector<kiln::Vec2> points;
};
