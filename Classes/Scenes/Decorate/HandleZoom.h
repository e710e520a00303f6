#pragma once
#include <initializer_list>

#include "kiln/math/Vec2.h"

namespace kiln {
class Node;
class Touch;
}  // namespace kiln

// How a placed decoration zooms and turns while its zoom handle is dragged.
// The scale is the finger's distance from the decoration's centre over a
// base distance. Below 0.5 it snaps to 0.55 and from 1.5 on to 1.45, and a
// move that snaps does not turn; otherwise the decoration turns with the
// finger, from where the touch began. The handles are scaled back so they
// keep their size on screen.
class HandleZoom {
public:
    // Returns the scale given, after snapping.
    static float apply(kiln::Node* decoration, const kiln::Vec2& centre, float baseDistance, const kiln::Touch* touch,
                       float startRotation, std::initializer_list<kiln::Node*> handles);
};
