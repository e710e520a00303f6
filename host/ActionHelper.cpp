/*
 * Builds motions out of kiln actions. showBezier places the node and starts its flight itself,
 * while the jelly, roll and shake makers only return an action for the caller to run. The flight's
 * start comes from the node's size and the director's visible area at the time of the call, so a
 * later change of either does not move it.
 */
#include "ActionHelper.h"

#include "kiln/action/BezierTo.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/node/Node.h"

using kiln::Vec2;

namespace {
constexpr float kControlLift = 80.0f;
}

// Needs a node; showBezier checks for null before it calls. With the origin at (0, 0), a visible
// width of 640 and a 100 x 50 box, the start is (-100, -50) or (740, -50).
Vec2 ActionHelper::getBezierStart(const kiln::Node* node, int direction)
{
    kiln::Size box = node->getBoundingBox().size;
    kiln::Director* director = kiln::Director::getInstance();
    Vec2 origin = director->getVisibleOrigin();
    float y = origin.y - box.height;
    if (direction == kFromLowerLeft)
        return Vec2(origin.x - box.width, y);
    return Vec2(origin.x + director->getVisibleSize().width + box.width, y);
}

kiln::Action* ActionHelper::showBezier(kiln::Node* node, const Vec2& target, int direction, float delay,
                                       const std::function<void()>& callback, float duration)
{
    if (!node) {
        kiln::log("ActionHelper::showBezier: no node");
        return nullptr;
    }
    Vec2 start = getBezierStart(node, direction);
    node->setPosition(start);

    // From (-100, -50) to (300, 400) the control point is (100, 480), above the target, so the
    // node comes down onto it at the end.
    Vec2 control((start.x + target.x) / 2, target.y + kControlLift);
    kiln::BezierConfig curve{control, control, target};
    // Calling an empty std::function throws, so no call action is made for one.
    kiln::FiniteTimeAction* call = callback ? kiln::CallFunc::create(callback) : nullptr;
    return node->runAction(
        kiln::Sequence::create(kiln::DelayTime::create(delay), kiln::BezierTo::create(duration, curve), call));
}

kiln::ActionInterval* ActionHelper::getJellyAction()
{
    return kiln::Sequence::create(kiln::ScaleTo::create(0.13f, 1.0f, 0.9f), kiln::ScaleTo::create(0.11f, 0.92f, 1.0f),
                                  kiln::ScaleTo::create(0.10f, 1.0f, 0.96f), kiln::ScaleTo::create(0.09f, 0.98f, 1.0f),
                                  kiln::ScaleTo::create(0.08f, 1.0f, 0.99f), kiln::ScaleTo::create(0.07f, 0.99f, 1.0f));
}

kiln::ActionInterval* ActionHelper::createRollJelly()
{
    return kiln::RepeatForever::create(kiln::Sequence::create(kiln::ScaleTo::create(0.2f, 1.08f, 0.9f),
                                                              kiln::ScaleTo::create(0.2f, 0.9f, 1.08f),
                                                              kiln::ScaleTo::create(0.2f, 1.0f, 1.0f)));
}

kiln::ActionInterval* ActionHelper::createShakeAction(float d, float t)
{
    // With d = 5 the offset on both axes goes -5, 5, -5, 0. The moves are relative, so a shake
    // stopped midway leaves the node displaced.
    return kiln::Sequence::create(kiln::MoveBy::create(t, Vec2(-d, -d)), kiln::MoveBy::create(2 * t, Vec2(2 * d, 2 * d)),
                                  kiln::MoveBy::create(2 * t, Vec2(-2 * d, -2 * d)), kiln::MoveBy::create(t, Vec2(d, d)));
}
