/*
 * Draws a cup as a stack of sprites and shows its level by sliding the filling down behind a mask.
 * showWater or updateWater creates the filling and its clip, setWaterPercent sets the level at
 * once, and addWater lets update move it frame by frame until it is full or empty. These share
 * waterLevel, percent and waterBasePosition, the point from which every level is measured. The
 * arithmetic common to other drinks is left to DrinkHelp.
 */
#include "Spare/CupLayer.h"

#include <string>

#include "Spare/DrinkHelp.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const char* kFolder = "content/make/cup/";
const char* kStreamName = "juice_stream";

std::string picture(const std::string& name) { return kFolder + name; }
// Index 0 in folder "slushy/" gives content/make/cup/slushy/1.png.
std::string numbered(const std::string& folder, int index) { return picture(folder + std::to_string(index + 1) + ".png"); }

}  // namespace

bool CupLayer::init() { return Layer::init(); }

void CupLayer::addLid()
{
    lidBackSprite = Sprite::create(picture("cup_lio_down.png"));
    addChild(lidBackSprite, 1);
    lidFrontSprite = Sprite::create(picture("cup_lio_on.png"));
    addChild(lidFrontSprite, 11);
}

// The z-orders sandwich the drink: lid back 1, cup back 2, stream 4, filling 5, cup front 10, lid
// front 11, pattern 12. A new piece needs a number that keeps the filling between the two cup
// halves.
void CupLayer::initWithIndex(int pattern)
{
    shadowSprite = Sprite::create(picture("cup_shadow.png"));
    addChild(shadowSprite, 0);
    cupBackSprite = Sprite::create(picture("cup_down.png"));
    addChild(cupBackSprite, 2);
    cupFrontSprite = Sprite::create(picture("cup_on.png"));
    addChild(cupFrontSprite, 10);
    addLid();
    patternSprite = Sprite::create(numbered("pattern/", pattern));
    addChild(patternSprite, 12);
    setContentSize(cupFrontSprite->getContentSize());
}

void CupLayer::updatePattern(int pattern)
{
    // Before initWithIndex there is no pattern sprite, so one is made below at the same z-order.
    if (patternSprite) {
        patternSprite->setTexture(numbered("pattern/", pattern));
        return;
    }
    patternSprite = Sprite::create(numbered("pattern/", pattern));
    addChild(patternSprite, 12);
}

void CupLayer::makeClip()
{
    // The mask picture is the stencil: the filling shows only where the mask's alpha passes the
    // 0.5 threshold.
    waterClip = ClippingNode::create(Sprite::create(picture("cup_mask.png")));
    addChild(waterClip, 5);
    waterClip->setAlphaThreshold(0.5f);
}

void CupLayer::showWater(int flavour)
{
    const std::string path = numbered("slushy/", flavour);
    if (waterSprite) {
        waterSprite->setTexture(path);
    } else {
        // The clip is made together with the first filling, so wherever waterSprite exists
        // waterClip does too; updateWater relies on this when it leaves its copy.
        waterSprite = Sprite::create(path);
        makeClip();
        waterClip->addChild(waterSprite);
    }
    waterIndex = flavour;
    waterBasePosition = waterSprite->getPosition();
    waterLevel = waterSprite->getContentSize().height;
}

void CupLayer::updateWater(int flavour)
{
    // waterIndex starts at -1, so the first call with flavour 0 still gets through.
    if (flavour == waterIndex)
        return;
    const std::string path = numbered("slushy/", flavour);
    if (waterSprite) {
        // The copy takes the sprite's current texture, so it has to be made before the new one is
        // set. The level and position carry over to the new flavour.
        DrinkHelp::leaveFadedCopy(waterSprite, waterClip);
        waterSprite->setTexture(path);
    } else {
        // Never shown: the filling goes into a clip made as showWater makes
        // it, standing on its bottom edge half its height down, full, so a
        // later level puts it where a shown filling would be.
        if (!waterClip)
            makeClip();
        waterSprite = Sprite::create(path);
        waterSprite->setAnchorPoint(Vec2(0.5f, 0));
        const float height = waterSprite->getContentSize().height;
        waterSprite->setPosition(0, -height / 2);
        waterClip->addChild(waterSprite);
        waterBasePosition = waterSprite->getPosition();
        waterLevel = height;
    }
    waterIndex = flavour;
}

void CupLayer::setWaterPercent(int p)
{
    // The percentage is stored even when there is no filling to move.
    percent = DrinkHelp::clampPercent(p, waterClip, "CupLayer");
    if (!waterSprite)
        return;
    const float height = waterSprite->getContentSize().height;
    waterLevel = height * static_cast<float>(percent) / 100;
    // Full means the base position, and anything less lies below it: a filling 200 high at 25
    // percent has level 50 and stands 150 points under its base.
    waterSprite->setPosition(waterBasePosition + Vec2(0, waterLevel - height));
}

void CupLayer::addWater(float speed)
{
    // The speed is kept in a member, so resumeAddWater goes on at the same rate after a pause.
    addSpeed = speed;
    resumeAddWater();
}

void CupLayer::resumeAddWater()
{
    scheduleUpdate();
    ParticleSystemQuad* stream = ParticleSystemQuad::create("particle/juice2.plist");
    // Before any filling this is grain 0, which the pack does not have: the
    // stream then keeps the particle file's own picture.
    if (Texture2D* grain = TextureCache::getInstance()->addImage(
            "content/make/machine/grain/" + std::to_string(waterIndex + 1) + ".png"))
        stream->setTexture(grain);
    addChild(stream, 4);
    stream->setPosition(streamPoint);
    stream->setName(kStreamName);
}

void CupLayer::pauseAddWater()
{
    unscheduleUpdate();
    if (auto* stream = dynamic_cast<ParticleSystem*>(getChildByName(kStreamName))) {
        stream->stopSystem();
        stream->removeFromParent();
    }
}

void CupLayer::update(float)
{
    // The update stays scheduled here, so pouring that began without a filling takes effect as
    // soon as one is shown.
    if (!waterSprite)
        return;
    const float height = waterSprite->getContentSize().height;
    // With height 200, level 100 and speed 5, one frame gives level 105, percent 52 and a sprite
    // 95 points under its base.
    if (!DrinkHelp::stepLevel(waterLevel, addSpeed, height, percent, "CupLayer")) {
        unscheduleUpdate();
        return;
    }
    waterSprite->setPosition(waterBasePosition + Vec2(0, waterLevel - height));
    if (Node* soda = getChildByName("soda"))
        soda->setPosition(waterSprite->getPositionX(), DrinkHelp::sodaHeight(waterLevel, height));
    // The stream goes on until pauseAddWater.
    if (waterLevel >= height || waterLevel <= 0)
        unscheduleUpdate();
}

void CupLayer::showFinished(bool strawRight)
{
    if (!lidBackSprite)
        addLid();
    if (!strawSprite) {
        strawSprite = Sprite::create(picture("straw.png"));
        strawSprite->setAnchorPoint(Vec2(0.95f, 0));
        strawSprite->setPosition(0, 120);
        addChild(strawSprite);
    }
    // The mirroring turns about the anchor near the straw's bottom right corner, so its foot stays
    // at (0, 120) while it leans the other way.
    if (!strawRight)
        strawSprite->setScaleX(-1);
    strawSprite->setLocalZOrder(12);
    setWaterPercent(100);
}

void CupLayer::showOpenLid(bool open)
{
    // Opening moves the cup 100 left and the lid 250 right and 250 down within it; closing
    // reverses both. The lid rides on the cup, so on opening it travels 150 right in the cup's
    // parent. The moves are relative, so open and close must alternate and each must finish for
    // the pieces to return to their places.
    const float side = open ? -1.0f : 1.0f;
    runAction(MoveBy::create(0.5f, Vec2(100 * side, 0)));
    for (Sprite* lid : {lidBackSprite, lidFrontSprite})
        if (lid)
            lid->runAction(JumpBy::create(0.5f, Vec2(-250 * side, 250 * side), 100, 1));
}

void CupLayer::saveWaterImage()
{
    if (!waterSprite || !waterClip) {
        log("CupLayer::saveWaterImage: no filling to save");
        return;
    }
    DrinkHelp::saveClipPicture(waterClip, waterSprite->getContentSize());
}
