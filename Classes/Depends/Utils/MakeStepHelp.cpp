#include "Depends/Utils/MakeStepHelp.h"

#include "ActionHelper.h"
#include "Depends/Extension/DragNode.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackIn.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/Hide.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"

using namespace kiln;

namespace {
constexpr float kFlightTime = 0.65f;
constexpr float kBarTravel = 500.0f;
constexpr float kBarBelowTop = 150.0f;
}  // namespace

void MakeStepHelp::rollIn(Node* node, float distance, float moveDuration)
{
    if (!node)
        return;
    node->runAction(Spawn::create(MoveBy::create(moveDuration, Vec2(distance, 0)),
                                  EaseElasticOut::create(RotateBy::create(1.5f, -3600.0f), 1.0f)));
}

void MakeStepHelp::slideBar(Node* bar, bool show)
{
    if (!bar)
        return;
    bar->stopAllActions();
    const float x = visibleSize.width / 2;
    const float restY = visibleSize.height - kBarBelowTop;
    if (show) {
        bar->setPosition(Vec2(x, restY + kBarTravel));
        bar->setVisible(true);
        bar->runAction(EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, -kBarTravel))));
    } else {
        bar->setPosition(Vec2(x, restY));
        bar->runAction(Sequence::create(EaseBackIn::create(MoveBy::create(0.5f, Vec2(0, kBarTravel))),
                                        Hide::create()));
    }
}

Action* MakeStepHelp::flyIn(DragNode* node, const Vec2& target, int direction, float delay, float touchDelay,
                            const std::function<bool()>& mayTouch, const std::function<void()>& landed)
{
    if (!node)
        return nullptr;
    node->setOrgPosition(target);
    // Both calls run from actions of the node itself, which go with it.
    auto land = [node, mayTouch, landed]() {
        if (!mayTouch || mayTouch())
            node->setTouchEnabled(true);
        if (landed)
            landed();
    };
    return ActionHelper::showBezier(
        node, target, direction, delay,
        [node, touchDelay, land]() {
            if (touchDelay > 0) {
                node->setTouchEnabled(false);
                node->runAction(Sequence::create(DelayTime::create(touchDelay), CallFunc::create(land)));
            }
            else
                land();
        },
        kFlightTime);
}

void MakeStepHelp::restartShake(Node* node, int otherTag, int ownTag, float distance, float time, const Vec2& rest)
{
    if (!node)
        return;
    if (!node->getActionByTag(otherTag)) {
        node->stopAllActions();
        node->setPosition(rest);
    }
    if (!node->getActionByTag(ownTag)) {
        node->stopAllActions();
        node->setPosition(rest);
        Action* shake = RepeatForever::create(ActionHelper::createShakeAction(distance, time));
        shake->setTag(ownTag);
        node->runAction(shake);
    }
}

void MakeStepHelp::sendHome(DragNode* node, int zOrder, const std::function<bool()>& mayTouch,
                            const std::function<void()>& arrived)
{
    if (!node)
        return;
    node->setTouchEnabled(false);
    node->back(zOrder, [node, mayTouch, arrived]() {
        if (arrived)
            arrived();
        if (!mayTouch || mayTouch())
            node->setTouchEnabled(true);
    });
}
