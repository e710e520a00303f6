/*
 * Plays an award scene as a chain of stages. init creates the pictures hidden, tiny or off screen,
 * and then starts only the bar's action; the last step of each stage calls the lambda that starts
 * the next, from bar to trophy, to glow and title, to ribbon, to removal. A stage added or
 * lengthened on that chain moves everything after it.
 */
#include "Spare/CongratulationLayer.h"

#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/EaseBounceOut.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/FadeTo.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/node/LayerColor.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// A layout point moved by the design offset only.
void place(Node* node, float x, float y) { BWVisibleRect::setPositionAdapted(node, x, y, 1, 1); }

}  // namespace

bool CongratulationLayer::init()
{
    if (!Layer::init())
        return false;
    setSwallowsTouches(true);
    setTouchEnabled(true);

    addChild(LayerColor::create(Color4B(0, 0, 0, 150)));

    Sprite* glow = Sprite::create("content/award/light.png");
    place(glow, 480, 300);
    glow->setOpacity(0);
    addChild(glow);

    Sprite* trophy = Sprite::create("content/award/trophy0.png");
    // Anchored at its bottom edge, the trophy grows upward from y = 200 instead of out from its
    // middle.
    trophy->setAnchorPoint(Vec2(0.5f, 0));
    place(trophy, 480, 200);
    trophy->setOpacity(0);
    trophy->setScale(0.1f);
    addChild(trophy);

    // One visible height above where it lands, whatever the screen.
    Sprite* title = Sprite::create("content/award/text_c.png");
    // The title's later move takes exactly one visible height off: on a screen 960 high it starts
    // at 1410 and stops at 450.
    place(title, 480, visibleSize.height + 450);
    addChild(title);

    Sprite* bar = Sprite::create("content/award/bar.png");
    place(bar, 480, 160);
    bar->setOpacity(0);
    bar->setScale(0.1f, 0.9f);
    addChild(bar);

    // The stages are written last to first because each lambda copies the one it starts, which
    // must already exist.
    auto endStage = [this]() { removeFromParent(); };

    auto ribbonStage = [this]() {
        Sprite* ribbon = Sprite::create("content/award/ribbon.png");
        place(ribbon, 480, 350);
        addChild(ribbon);
        // Two poses, mirrored and plain, with nothing in between.
        ribbon->runAction(RepeatForever::create(Sequence::create(
            CallFunc::create([ribbon]() { ribbon->setScale(-1); }), DelayTime::create(0.3f),
            CallFunc::create([ribbon]() { ribbon->setScale(1); }), DelayTime::create(0.3f))));
        // A particle file that cannot be loaded leaves out the confetti, and the chain goes on.
        if (ParticleSystemQuad* ribbons = ParticleSystemQuad::create("particle/ribbon0.plist")) {
            place(ribbons, 500, 450);
            addChild(ribbons);
        }
    };

    // The glow brightens from 0 to 255 once and then swings between 180 and 255. Its action
    // repeats forever and can never hand over to a next stage, so the title's sequence carries the
    // chain.
    auto glowStage = [glow, title, ribbonStage, endStage]() {
        glow->runAction(RepeatForever::create(
            Sequence::create(EaseBounceOut::create(FadeTo::create(0.5f, 255)), FadeTo::create(0.5f, 180))));
        title->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(2.0f, Vec2(0, -visibleSize.height))),
                                          CallFunc::create(ribbonStage), DelayTime::create(3.0f),
                                          CallFunc::create(endStage)));
    };

    auto cheerStage = [trophy, glowStage]() {
        AudioHelp::getInstance()->playEffect("congratulations.mp3");
        // A spawn lasts as long as its longest part, so the glow waits for the 0.5 s spring and
        // not for the 0.1 s fade.
        trophy->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.1f), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))),
            CallFunc::create(glowStage)));
    };

    // The whole run adds up along the chain: 0.1 s for the bar, 0.5 s for the trophy, 2 s for the
    // falling title and 3 s of ribbon make 5.6 s.
    bar->runAction(Sequence::create(Spawn::create(FadeIn::create(0.05f), ScaleTo::create(0.1f, 1.0f)),
                                    CallFunc::create(cheerStage)));
    return true;
}

void CongratulationLayer::onEnter() { Layer::onEnter(); }

bool CongratulationLayer::onTouchBegan(Touch*, Event*) { return true; }
