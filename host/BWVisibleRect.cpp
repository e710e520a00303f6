/*
 * Works out how the layout box fits the screen and turns layout values into positions on it.
 * setupVisibleRect stores the scale, sizes and offset in static members, which the position
 * methods then share, so it has to run before nodes are placed. Nodes placed earlier are not moved
 * by a later set-up. Until then the members describe a 640 x 960 screen at scale 1.
 */
#include "BWVisibleRect.h"

#include <algorithm>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/node/Node.h"

using kiln::Director;
using kiln::Size;
using kiln::Vec2;

float BWVisibleRect::_scale = 1.0f;
Size BWVisibleRect::_frameSize(640, 960);
Size BWVisibleRect::_designSize(640, 960);
Size BWVisibleRect::_realDesignSize(640, 960);
Vec2 BWVisibleRect::_designOffset;

namespace {

Size visibleSize() { return Director::getInstance()->getVisibleSize(); }

}  // namespace

void BWVisibleRect::setupVisibleRect(float designWidth, float designHeight)
{
    Director* director = Director::getInstance();
    Size frame = director->getFrameSize();
    // Refusing here keeps the divisions below from a zero divisor and leaves the earlier set-up,
    // the director's included, as it was.
    if (designWidth <= 0 || designHeight <= 0 || frame.width <= 0 || frame.height <= 0) {
        kiln::log("BWVisibleRect: cannot adapt %gx%g to a %gx%g screen", designWidth, designHeight,
                  frame.width, frame.height);
        return;
    }
    _frameSize = frame;
    _designSize = Size(designWidth, designHeight);
    // The smaller ratio keeps the whole box on screen. For 640 x 960 on 1080 x 1920 it is
    // min(1.6875, 2) = 1.6875, the design space is 640 x 1137.8 and the offset (0, 88.9).
    _scale = std::min(frame.width / designWidth, frame.height / designHeight);
    _realDesignSize = frame / _scale;
    _designOffset = Vec2((_realDesignSize.width - designWidth) / 2, (_realDesignSize.height - designHeight) / 2);
    director->setDesignResolutionSize(_realDesignSize.width, _realDesignSize.height);
}

// Resets the members only; the director keeps the design resolution it was last given.
void BWVisibleRect::reset()
{
    _scale = 1.0f;
    _frameSize = Size(640, 960);
    _designSize = Size(640, 960);
    _realDesignSize = Size(640, 960);
    _designOffset = Vec2();
}

float BWVisibleRect::axisAdapted(float value, float offset, int flag, int towardsLow, int towardsHigh)
{
    // Every layout value first moves with the centred box; an edge-bound one
    // then moves the same amount again towards its edge.
    float moved = value + offset;
    // The low edge wins if both bits are set. Value 600 with offset 50 gives 600 for low, 700 for
    // high and 650 for neither.
    if (flag & towardsLow)
        return moved - offset;
    if (flag & towardsHigh)
        return moved + offset;
    return moved;
}

Vec2 BWVisibleRect::getPositionAdapted(const Vec2& point, int flagX, int flagY)
{
    return Vec2(axisAdapted(point.x, _designOffset.x, flagX, BorderType::LEFT, BorderType::RIGHT),
                axisAdapted(point.y, _designOffset.y, flagY, BorderType::BOTTOM, BorderType::TOP));
}

void BWVisibleRect::setPositionAdapted(kiln::Node* node, float x, float y, int flagX, int flagY)
{
    if (!node) {
        kiln::log("BWVisibleRect::setPositionAdapted: no node");
        return;
    }
    node->setPosition(getPositionAdapted(Vec2(x, y), flagX, flagY));
}

void BWVisibleRect::setPosition(kiln::Node* node, float x, float y, int flagX, int flagY)
{
    if (!node) {
        kiln::log("BWVisibleRect::setPosition: no node");
        return;
    }
    Size visible = visibleSize();
    Size size = node->getContentSize();
    Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2() : node->getAnchorPoint();

    // In a visible width of 640, a node 100 wide with anchor 0.5 and x = 10 lands at 60 for LEFT
    // and 580 for RIGHT. LEFT wins over RIGHT.
    float px = x;
    if (flagX & BorderType::LEFT)
        px = x + anchor.x * size.width;
    else if (flagX & BorderType::RIGHT)
        px = visible.width - x - (1 - anchor.x) * size.width;
    else if (flagX & BorderType::CENTER)
        px = x + _designOffset.x;

    // TOP is tested first and wins over BOTTOM, whereas in getPositionAdapted BOTTOM wins.
    float py = y;
    if (flagY & BorderType::TOP)
        py = visible.height - y - (1 - anchor.y) * size.height;
    else if (flagY & BorderType::BOTTOM)
        py = y + anchor.y * size.height;
    else if (flagY & BorderType::CENTER)
        py = y + _designOffset.y;

    node->setPosition(px, py);
}

Vec2 BWVisibleRect::getPosition(float x, float y, int flagX, int flagY)
{
    Size visible = visibleSize();
    // No size or anchor enters here: in a visible width of 700, x = 30 with RIGHT gives 670.
    float px = x;
    if (flagX & BorderType::RIGHT)
        px = visible.width - x;
    else if (flagX & BorderType::CENTER)
        px = x + _designOffset.x;

    float py = y;
    if (flagY & BorderType::TOP)
        py = visible.height - y;
    else if (flagY & BorderType::CENTER)
        py = y + _designOffset.y;
    return Vec2(px, py);
}
