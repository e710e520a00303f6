/*
 * Plays the closing show of a step in a given layer: confetti, a spoken praise, a cheering figure
 * and a success sound, all started in the same call. The figure and the optional follow-up run as
 * separate action sequences, so neither waits for the other.
 */
#include "Depends/Utils/FinishHelp.h"

#include <string>

#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/RemoveSelf.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "Depends/Utils/AnimationHelp.h"

using namespace kiln;

namespace {

const char* kAnimationPrefix = "content/make/common/animation/donhua_";

FiniteTimeAction* finishAnimation()
{
    // Frames 1 to 8 at 0.2 s take 1.6 s, so the figure is gone before the 2.0 s of kNextDelay are
    // over. More or slower frames could outlast that delay.
    return AnimationHelp::createAnimate(kAnimationPrefix, 1, 8, true, true, 0.2f, 1);
}

}  // namespace

void FinishHelp::playFinish(Node* uiLayer, const std::function<void()>& next)
{
    // Without a layer nothing is played and next is not called either.
    if (!uiLayer) {
        log("FinishHelp: no layer to play the finish in");
        return;
    }
    static const std::string praises[] = {"vo_wonderful.mp3", "vo_well_done.mp3", "vo_fantastic.mp3",
                                          "vo_done.mp3",      "vo_fantastic.mp3", "vo_great.mp3"};

    ParticleSystemQuad* confetti = ParticleSystemQuad::create("particle/finish.plist");
    if (confetti) {
        confetti->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        uiLayer->addChild(confetti, 10);
    }

    // The 6 must match the length of praises. "vo_fantastic.mp3" is in the list twice, so it comes
    // up about twice as often as the others.
    AudioHelp::getInstance()->playEffect(praises[random::arc4random() % 6]);

    Sprite* cheer = Sprite::create(std::string(kAnimationPrefix) + "1.png");
    cheer->setAnchorPoint(Vec2(0.5f, 0));
    BWVisibleRect::setPositionAdapted(cheer, 320, 0, BorderType::CENTER, BorderType::BOTTOM);
    uiLayer->addChild(cheer);
    cheer->runAction(Sequence::create(finishAnimation(), RemoveSelf::create()));

    AudioHelp::getInstance()->playEffect("success.mp3");

    // Runs on the layer and not on the figure, which removes itself before the delay ends.
    if (next)
        uiLayer->runAction(Sequence::create(DelayTime::create(kNextDelay), CallFunc::create(next)));
}
