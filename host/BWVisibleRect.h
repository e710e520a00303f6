#pragma once
#include "BorderType.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Node;
}

// Adapts the 640 x 960 portrait layout to the screen at hand.
//
// setupVisibleRect(640, 960) makes the whole screen the design space:
//     scale         = min(screen w / 640, screen h / 960)
//     design space  = screen / scale
//     design offset = (design space - 640 x 960) / 2
// and hands the design space to the director as its design resolution, so
// the visible size is the design space. The offset centres the layout box;
// the flags of BorderType say on each axis whether a value is centred or
// measured from an edge.
//
// Every operation reads the director's visible size at the time of the call.
class BWVisibleRect {
public:
    static void setupVisibleRect(float designWidth, float designHeight);

    // A layout point moved by the design offset; an axis bound to an edge is
    // moved once more by the offset towards that edge, so it keeps its
    // distance to that edge: left x, right x + 2 off.x, top y + 2 off.y,
    // bottom y, anything else (centre or no edge) + off.
    static void setPositionAdapted(kiln::Node* node, float x, float y, int flagX, int flagY);
    static kiln::Vec2 getPositionAdapted(const kiln::Vec2& point, int flagX, int flagY);

    // x and y are distances from the named screen edge to the node's near
    // side, measured with the node's unscaled content size and its anchor:
    //     left   pos.x = x + ax w          right  pos.x = vw - x - (1 - ax) w
    //     top    pos.y = vh - y - (1 - ay) h   bottom pos.y = y + ay h
    // CENTER (with no edge bit) adds the design offset; no bit keeps the value.
    // A node that ignores its anchor for positioning counts with anchor 0.
    static void setPosition(kiln::Node* node, float x, float y, int flagX, int flagY);

    // A point for no node: RIGHT gives vw - x, TOP gives vh - y, CENTER adds
    // the design offset, any other flag keeps the value.
    static kiln::Vec2 getPosition(float x, float y, int flagX, int flagY);

    static kiln::Vec2 getDesignOffset() { return _designOffset; }
    static float getScale() { return _scale; }
    // The screen size setupVisibleRect adapted to, in pixels.
    static kiln::Size getFrameSize() { return _frameSize; }
    // The layout box (640 x 960).
    static kiln::Size getDesignSize() { return _designSize; }
    // The whole screen in design points (the visible size).
    static kiln::Size getRealDesignSize() { return _realDesignSize; }

    // Back to the state before any set-up (tests).
    static void reset();

private:
    static float axisAdapted(float value, float offset, int flag, int towardsLow, int towardsHigh);

    static float _scale;
    static kiln::Size _frameSize;
    static kiln::Size _designSize;
    static kiln::Size _realDesignSize;
    static kiln::Vec2 _designOffset;
};
