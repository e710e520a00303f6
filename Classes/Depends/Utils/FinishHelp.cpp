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
#if __has_include("Depends/Utils/AnimationHelp.cpp")
#include "Depends/Utils/AnimationHelp.h"
#define BAKEWISE_HAS_ANIMATION_HELP 1
#else
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Animation.h"
#endif

using namespace kiln;

namespace {

const char* kAnimationPrefix = "content/make/common/animation/donhua_";

FiniteTimeAction* finishAnimation()
{
#ifdef BAKEWISE_HAS_ANIMATION_HELP
    return AnimationHelp::createAnimate(kAnimationPrefix, 1, 8, true, true, 0.2f, 1);
#else
    // Until the shared frame-animation helper is in: the same frames, 1 to
    // 8, stopping at the first that cannot be loaded.
    Animation* animation = Animation::create();
    for (int i = 1; i <= 8; ++i)
        if (!animation->addSpriteFrameWithFile(kAnimationPrefix + std::to_string(i) + ".png"))
            break;
    animation->setDelayPerUnit(0.2f);
    animation->setLoops(1);
    animation->setRestoreOriginalFrame(true);
    return Animate::create(animation);
#endif
}

}  // namespace

void FinishHelp::playFinish(Node* uiLayer, const std::function<void()>& next)
{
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

    AudioHelp::getInstance()->playEffect(praises[random::arc4random() % 6]);

    Sprite* cheer = Sprite::create(std::string(kAnimationPrefix) + "1.png");
    cheer->setAnchorPoint(Vec2(0.5f, 0));
    BWVisibleRect::setPositionAdapted(cheer, 320, 0, BorderType::CENTER, BorderType::BOTTOM);
    uiLayer->addChild(cheer);
    cheer->runAction(Sequence::create(finishAnimation(), RemoveSelf::create()));

    AudioHelp::getInstance()->playEffect("success.mp3");

    if (next)
        uiLayer->runAction(Sequence::create(DelayTime::create(kNextDelay), CallFunc::create(next)));
}
