/*
 * Runs the shared motions of the making screens by building engine actions and handing them to the
 * node passed in. No state is kept here: what is running is read back from the node's own actions
 * through their tags, and a null node makes a call do nothing. Because the waits and callbacks are
 * actions of the nodes, stopping a node's actions also drops whatever was still to follow. The
 * callbacks capture by value, since they run long after the call has returned.
 */
#include "Depends/Utils/MakeStepHelp.h"

#include "ActionHelper.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/AnimationHelp.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackIn.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/FadeOut.h"
#include "kiln/action/Hide.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {
constexpr float kFlightTime = 0.65f;
// Used for both directions, so the bar leaves by the same distance it came in.
constexpr float kBarTravel = 500.0f;
constexpr float kBarBelowTop = 150.0f;
}  // namespace

void MakeStepHelp::rollIn(Node* node, float distance, float moveDuration)
{
    if (!node)
        return;
    // The turn is ten full rounds, so the node ends at the angle it started with. With the default
    // move of 1.0 s it keeps turning for 0.5 s after it has stopped travelling.
    node->runAction(Spawn::create(MoveBy::create(moveDuration, Vec2(distance, 0)),
                                  EaseElasticOut::create(RotateBy::create(1.5f, -3600.0f), 1.0f)));
}

void MakeStepHelp::slideBar(Node* bar, bool show)
{
    if (!bar)
        return;
    // A slide still under way would add the rest of its offset to the new one. With it stopped and
    // the position set afresh below, quick calls in turn still end at the right height.
    bar->stopAllActions();
    const float x = visibleSize.width / 2;
    // With a visible height of 960 the bar rests at 810 and enters from 1310.
    const float restY = visibleSize.height - kBarBelowTop;
    if (show) {
        bar->setPosition(Vec2(x, restY + kBarTravel));
        bar->setVisible(true);
        bar->runAction(EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, -kBarTravel))));
    } else {
        bar->setPosition(Vec2(x, restY));
        // Hiding comes last in the sequence, so the bar stays visible until it has left.
        bar->runAction(Sequence::create(EaseBackIn::create(MoveBy::create(0.5f, Vec2(0, kBarTravel))),
                                        Hide::create()));
    }
}

// The flight and the wait after it are two separate actions. The returned one covers the flight
// only; stopping it before landing means that neither the touch switch nor the landed callback
// comes.
Action* MakeStepHelp::flyIn(DragNode* node, const Vec2& target, int direction, float delay, float touchDelay,
                            const std::function<bool()>& mayTouch, const std::function<void()>& landed)
{
    if (!node)
        return nullptr;
    node->setOrgPosition(target);
    // Both calls run from actions of the node itself, which go with it.
    auto land = [node, mayTouch, landed]() {
        // Asked at the moment of landing, not when the flight is ordered, so a pour begun in
        // between still keeps the touch off.
        if (!mayTouch || mayTouch())
            node->setTouchEnabled(true);
        if (landed)
            landed();
    };
    return ActionHelper::showBezier(
        node, target, direction, delay,
        [node, touchDelay, land]() {
            // Without a delay the landing work runs at once, inside the flight's own end callback.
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
    // The two tags never run together, because each start stops everything first. If the node's
    // own shake is running, this block stops it and the next one starts it anew; if the other
    // state's shake is running, this block is skipped and the next one replaces it.
    if (!node->getActionByTag(otherTag)) {
        node->stopAllActions();
        node->setPosition(rest);
    }
    if (!node->getActionByTag(ownTag)) {
        node->stopAllActions();
        // A shake can be stopped while off centre, so without this reset the node would drift a
        // little with every restart.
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
    // The arrival callback runs before the touch question, so what it changes already counts in
    // the answer. In flyIn the order is the reverse.
    node->back(zOrder, [node, mayTouch, arrived]() {
        if (arrived)
            arrived();
        if (!mayTouch || mayTouch())
            node->setTouchEnabled(true);
    });
}

void MakeStepHelp::mixerWork(Node* mixer, bool on, int tag)
{
    if (!mixer)
        return;
    Node* stick = mixer->getChildByName("stick");
    if (!on) {
        mixer->stopAllActions();
        if (stick)
            stick->stopAllActions();
        return;
    }
    // Builds a new action per call, since a running action belongs to a single node. The tag sits
    // on the outer repeat, the action that the checks below look up on the node.
    auto forever = [tag](FiniteTimeAction* action) {
        Action* repeat = RepeatForever::create(action);
        repeat->setTag(tag);
        return repeat;
    };
    if (!mixer->getActionByTag(tag))
        mixer->runAction(forever(ActionHelper::createShakeAction(5, 0.05f)));
    // Checked apart from the mixer's shake, so a beater added later starts on the next call while
    // the shake runs on undisturbed.
    if (stick && !stick->getActionByTag(tag))
        stick->runAction(
            forever(AnimationHelp::createAnimate("content/make/common/agitator1_", 2, 4, true, true, 0.2f, 1)));
}

void MakeStepHelp::spillSplashes(Node* layer, const std::string& picture)
{
    if (!layer)
        return;
    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    for (int i = 0; i < 3; ++i) {
        Sprite* splash = Sprite::create(picture);
        layer->addChild(splash);
        // The offset goes from -300 (a = 0) to 270 (a = 19) in steps of 30. Drawing a, b and c in
        // statements of their own fixes their order, which the arguments of one call would not, so
        // a given seed gives the same picture.
        const int a = static_cast<int>(random::arc4random() % 20);
        const int b = static_cast<int>(random::arc4random() % 20);
        splash->setPosition(centre + Vec2(static_cast<float>(30 * a - 300), static_cast<float>(30 * b - 300)));
        splash->setOpacity(0);
        splash->setScale(0.3f);
        const int c = static_cast<int>(random::arc4random() % 10);
        // The sound follows the finished fade-in, at 0.4, 0.6 and 0.8 s for the three splashes.
        // The last one has faded out after 3.3 s.
        splash->runAction(Sequence::create(
            DelayTime::create(0.2f * static_cast<float>(i) + 0.1f), FadeIn::create(0.3f),
            CallFunc::create([]() { AudioHelp::getInstance()->playEffect("splash.mp3"); }),
            ScaleTo::create(0.5f, 0.8f + 0.04f * static_cast<float>(c)), DelayTime::create(1.0f),
            FadeOut::create(1.0f)));
    }
}

bool MakeStepHelp::saveContents(Node* contents, int width, int height, const std::string& file)
{
    if (!contents)
        return false;
    MyRenderTexture* texture = MyRenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888,
                                                       RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        log("MakeStepHelp: no render texture for \"%s\"", file.c_str());
        return false;
    }
    // The clear colour is white with alpha 0, so pixels the contents do not touch stay
    // transparent. The drawing has to lie between this call and end.
    texture->beginWithClear(1, 1, 1, 0);
    texture->drawNode(contents);
    texture->end();
    texture->stopListeningBackgroundEvents();
    return texture->saveToFile(file);
}
