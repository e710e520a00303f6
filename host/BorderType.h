#pragma once

// Border flags of BWVisibleRect, a bit set. The x axis looks at LEFT and
// RIGHT, the y axis at TOP and BOTTOM; CENTER on either axis shifts by the
// design offset that centres the 640 x 960 layout box on the screen.
//
// The values are plain ints so they combine and pass as flags directly:
//     BWVisibleRect::setPosition(node, 10, 10, BorderType::LEFT, BorderType::TOP);
struct BorderType {
    enum : int {
        NONE = 0,
        CENTER = 1,
        LEFT = 2,
        RIGHT = 4,
        TOP = 8,
        BOTTOM = 16,
    };
};
