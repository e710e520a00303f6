/*
 * Shows a glass whose drink is stretched upright from its foot to match the level, and lets a held
 * touch drink from it. initWithIndex builds the glass, clip and drink and must come first, since
 * most other steps do little or only log without them. A touch inside hitBox starts addWater with
 * a negative speed, update lowers the level each frame, and leaving the glass or lifting the
 * finger pauses it. waterLevel and percent are shared by update and setWaterPercent.
 */
#include "Spare/DrinkUtil.h"

#include <algorithm>
#include <string>

#include "Depends/Utils/AudioHelp.h"
#include "Spare/DrinkHelp.h"
#include "kiln/base/Log.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/event/Touch.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const char* kFolder = "content/category/drink/";

std::string picture(const std::string& name) { return kFolder + name; }

}  // namespace

bool DrinkUtil::init() { return Layer::init(); }

void DrinkUtil::initWithIndex(int glass, int drink)
{
    // Both numbers are kept for clone, and updateWater compares the drink's with the flavour asked
    // for.
    glassIndex = glass;
    waterIndex = drink;
    glassBackSprite = Sprite::create(picture("glass0.png"));
    addChild(glassBackSprite, 0);
    glassFrontSprite = Sprite::create(picture("glass2.png"));
    addChild(glassFrontSprite, 10);

    waterClip = ClippingNode::create(Sprite::create(picture("mask.png")));
    waterSprite = Sprite::create(picture("drink" + std::to_string(drink) + ".png"));
    // The anchor is on the bottom edge, so scaling the height moves the surface and leaves the
    // foot still. A drink 300 high stands at y = -150 and reaches 150 when full.
    waterSprite->setAnchorPoint(Vec2(0.5f, 0));
    waterSprite->setPosition(0, -waterSprite->getContentSize().height / 2);
    waterClip->addChild(waterSprite);
    // The clip shares z-order 0 with the glass back and is drawn over it because it is added
    // later; the glass front at 10 covers both.
    addChild(waterClip, 0);
    waterClip->setAlphaThreshold(0.5f);

    setContentSize(glassFrontSprite->getContentSize());
    // The drink starts full, so the first touch has something to drain.
    waterLevel = waterSprite->getContentSize().height;
    setTouchEnabled(true);
}

void DrinkUtil::showFinished(bool strawRight)
{
    if (!glassTopSprite) {
        glassTopSprite = Sprite::create(picture("cup2.png"));
        addChild(glassTopSprite);
        glassTopSprite->setPosition(Vec2::ZERO);
    }
    if (!strawSprite) {
        strawSprite = Sprite::create(picture("straw.png"));
        strawSprite->setAnchorPoint(Vec2(0.95f, 0));
        strawSprite->setPosition(0, 120);
        addChild(strawSprite);
    }
    if (!strawRight)
        strawSprite->setScaleX(-1);
    glassTopSprite->setLocalZOrder(11);
    strawSprite->setLocalZOrder(12);
    // The name keeps repeated calls from adding a second stream of bubbles. After a negative
    // percentage has removed them, the next call makes new ones.
    if (!waterClip) {
        log("DrinkUtil::showFinished before initWithIndex: no drink for bubbles");
    } else if (!waterClip->getChildByName("bubble")) {
        ParticleSystemQuad* bubbles = ParticleSystemQuad::create("particle/soda.plist");
        waterClip->addChild(bubbles);
        bubbles->setPosition(0, -100);
        bubbles->setName("bubble");
    }
    setWaterPercent(100);
}

void DrinkUtil::updateWater(int flavour)
{
    // Asking for the drink already in the glass leaves no faint copy behind.
    if (flavour == waterIndex)
        return;
    if (!waterClip) {
        log("DrinkUtil::updateWater before initWithIndex: no glass to fill");
        return;
    }
    const std::string path = picture("soda/soda" + std::to_string(flavour) + ".png");
    if (waterSprite) {
        // The copy has to come first, while the sprite still carries the old picture.
        DrinkHelp::leaveFadedCopy(waterSprite, waterClip);
        waterSprite->setTexture(path);
    } else {
        waterSprite = Sprite::create(path);
        waterSprite->setAnchorPoint(Vec2(0.5f, 0));
        waterSprite->setPosition(0, -waterSprite->getContentSize().height / 2);
        waterClip->addChild(waterSprite);
    }
    waterIndex = flavour;
}

void DrinkUtil::setWaterPercent(int p)
{
    percent = DrinkHelp::clampPercent(p, waterClip, "DrinkUtil");
    if (!waterSprite)
        return;
    // The added tenth keeps a strip of drink visible at 0 percent, where the scale is 0.1; 50
    // gives 0.6 and 100 gives 1.1.
    waterSprite->setScaleY(static_cast<float>(percent) / 100 + 0.1f);
    // The level is a share of the picture's own height, without the scale just set.
    waterLevel = waterSprite->getContentSize().height * static_cast<float>(percent) / 100;
}

void DrinkUtil::addWater(float speed)
{
    addSpeed = speed;
    resumeAddWater();
}

void DrinkUtil::resumeAddWater()
{
    // The sound starts with every resume and is stopped only by pauseAddWater, so each start needs
    // a pause to follow, even when the glass has run empty.
    AudioHelp::getInstance()->playDrinkEffect();
    scheduleUpdate();
}

void DrinkUtil::pauseAddWater()
{
    unscheduleUpdate();
    AudioHelp::getInstance()->stopDrinkEffect();
}

void DrinkUtil::update(float)
{
    if (!waterSprite)
        return;
    const float height = waterSprite->getContentSize().height;
    if (!DrinkHelp::stepLevel(waterLevel, addSpeed, height, percent, "DrinkUtil")) {
        unscheduleUpdate();
        return;
    }
    // While the level is moving the scale is the plain share but not under 0.2: 50 percent draws
    // at 0.5, and 10 percent still at 0.2.
    waterSprite->setScaleY(std::max(static_cast<float>(percent) / 100, 0.2f));
    if (Node* soda = getChildByName("soda"))
        soda->setPosition(waterSprite->getPositionX(), DrinkHelp::sodaHeight(waterLevel, height));
    // The drinking sound goes on until pauseAddWater.
    if (waterLevel >= height || waterLevel <= 0)
        unscheduleUpdate();
}

void DrinkUtil::saveWaterImage()
{
    if (!waterSprite || !waterClip) {
        log("DrinkUtil::saveWaterImage before initWithIndex: no drink to save");
        return;
    }
    DrinkHelp::saveClipPicture(waterClip, waterSprite->getContentSize());
}

DrinkUtil* DrinkUtil::clone()
{
    DrinkUtil* copy = DrinkUtil::create();
    if (!copy)
        return nullptr;
    // The copy is built anew, so it is full whatever the level is here, and it has no parent until
    // the caller adds it.
    copy->initWithIndex(glassIndex, waterIndex);
    copy->setPosition(getPosition());
    return copy;
}

Rect DrinkUtil::hitBox() const
{
    if (!glassBackSprite)
        return Rect();
    const Size& size = getContentSize();
    // The glass back stands with its anchor on this node's origin, so taking the anchor off gives
    // its lower left corner: (-100, -150) for a centred picture of 200 by 300. The width and
    // height come from the content size, which is that of the glass front.
    Vec2 corner = Vec2::ZERO - glassBackSprite->getAnchorPointInPoints();
    Rect box = getNodeToParentAffineTransform().apply(Rect(corner.x, corner.y, size.width, size.height));
    if (Node* parent = getParent())
        box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

bool DrinkUtil::onTouchBegan(Touch* touch, Event*)
{
    // Returning false leaves the touch unclaimed, so the move and end handlers do not run for it.
    if (!drinkEnabled || !glassBackSprite)
        return false;
    if (!hitBox().containsPoint(touch->getLocation())) {
        log("dont contain");
        return false;
    }
    // Two points are drunk per frame, so a full drink 300 high lasts 150 frames.
    addWater(-2);
    return true;
}

void DrinkUtil::onTouchMoved(Touch* touch, Event*)
{
    // Sliding off the glass stops the drinking, and sliding back does not restart it: only a new
    // touch calls addWater.
    if (!hitBox().containsPoint(touch->getLocation()))
        pauseAddWater();
}

void DrinkUtil::onTouchEnded(Touch*, Event*) { pauseAddWater(); }

// A cancelled touch has to pause as well, or the sound and the draining would go on with no finger
// down.
void DrinkUtil::onTouchCancelled(Touch*, Event*) { pauseAddWater(); }
