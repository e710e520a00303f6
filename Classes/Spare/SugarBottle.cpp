/*
 * Assembles a sugar bottle from layered pictures and plays its pouring as timed actions. init
 * builds the bottle; initSugar must follow before pourSugar, since it adds the sugar and the
 * labels. pourSugar then lifts the lid, tilts the bottle, lets pourStep drop the grains, and
 * finally sets the bottle upright and brings the lid back.
 */
#include "Spare/SugarBottle.h"

#include <string>

#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseSineOut.h"
#include "kiln/action/Hide.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const char* kFolder = "content/make/flavor/";

std::string picture(const std::string& name) { return kFolder + name; }

}  // namespace

bool SugarBottle::init()
{
    if (!Node::init())
        return false;
    cupBackSprite = Sprite::create(picture("cup_down.png"));
    addChild(cupBackSprite, 0);
    sugarClip = ClippingNode::create(Sprite::create(picture("taste/mask.png")));
    // It shares order 0 with the cup's back, so being added later is what draws the sugar in front
    // of it.
    addChild(sugarClip, 0);
    sugarClip->setPosition(0, -21);
    sugarClip->setAlphaThreshold(0.5f);
    lidSprite = Sprite::create(picture("cup_lid.png"));
    addChild(lidSprite, 4);
    lidSprite->setPosition(0.5f, 82);
    cupFrontSprite = Sprite::create(picture("cup_on.png"));
    addChild(cupFrontSprite, 5);
    return true;
}

void SugarBottle::initSugar(int sugarFlavor)
{
    flavor = sugarFlavor;
    // Flavours count from 0 but the pictures from 1: flavour 0 uses "1.png". pourStep adds the
    // same 1.
    const std::string number = std::to_string(flavor + 1) + ".png";
    sugarSprite = Sprite::create(picture("taste/" + number));
    sugarClip->addChild(sugarSprite);
    cupLabelSprite = Sprite::create(picture("taste_brand/" + number));
    addChild(cupLabelSprite, 6);
    cupLabelSprite->setPosition(0, -12);
    lidLabelSprite = Sprite::create(picture("taste_brand1/" + number));
    // Being the lid's child, this label flies off and returns with it.
    lidSprite->addChild(lidLabelSprite);
    lidLabelSprite->setPosition(55, 33);
}

void SugarBottle::openLid()
{
    lidSprite->runAction(
        Sequence::create(EaseSineOut::create(MoveBy::create(2.0f, Vec2(visibleSize.width, visibleSize.height))),
                         Hide::create()));
}

void SugarBottle::CoverLid()
{
    lidSprite->setVisible(true);
    // The exact reverse of openLid's move and relative like it, so the lid comes home only after
    // that move has finished.
    lidSprite->runAction(EaseSineOut::create(MoveBy::create(2.0f, Vec2(-visibleSize.width, -visibleSize.height))));
}

void SugarBottle::pourSugar()
{
    // Checked before the lid moves, so a refused pour leaves the bottle closed.
    if (!sugarSprite || !getParent()) {
        log("SugarBottle::pourSugar needs its sugar (initSugar) and a parent for the particles");
        return;
    }
    openLid();
    // The lid is gone after 2 s and called back at 0.5 + 2.0 + 0.3 = 2.8 s; shortening this below
    // 2 s would make the two lid moves overlap.
    runAction(Sequence::create(RotateBy::create(0.5f, 120), CallFunc::create([this]() { pourStep(); }),
                               DelayTime::create(2.0f), RotateBy::create(0.3f, -120),
                               CallFunc::create([this]() { CoverLid(); })));
}

void SugarBottle::pourStep()
{
    // Fetched again because the bottle may have left its parent during the tilt.
    Node* parent = getParent();
    if (!parent) {
        log("SugarBottle: taken from its parent while pouring, no sugar falls");
        return;
    }
    ParticleSystemQuad* sugar = ParticleSystemQuad::create("particle/poursugar.plist");
    sugar->setTexture(TextureCache::getInstance()->addImage(
        picture("cottoncandy_particle/particle" + std::to_string(flavor + 1) + ".png")));
    // The grains belong to the parent, so they do not turn with the bottle when it is set upright.
    parent->addChild(sugar);
    // Going through world space takes the tilt into account, so the grains start at the turned
    // cup's point.
    sugar->setPosition(parent->convertToNodeSpace(cupBackSprite->convertToWorldSpace(Vec2(97, 193))));
    sugarSprite->runAction(Spawn::create(ScaleTo::create(1.0f, 0.6f, 0.5f), MoveBy::create(1.0f, Vec2(0, 40))));
    AudioHelp::getInstance()->playPourPowderEffect();
}
