// The blender jug's juice: its level, filling under a stream, a change of
// juice, the pour, the finished look and the snapshot.
#include "Depends/Utils/AnimationHelp.h"
#include "Spare/BlenderCup.h"
#include "Spare/DrinkHelp.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// The name ties the two ends together: resumeAddWater adds the stream under it and pauseAddWater
// finds it by it.
const char* kStreamName = "juice_stream";

// Juice numbers count from 0 and pictures from 1: juice 2 with "cup_juice_down/" ends in
// "cup_juice_down/3.png". The folder must bring its own slash.
std::string juicePicture(const std::string& folder, int juiceNumber)
{
    return "content/make/blender/" + folder + std::to_string(juiceNumber + 1) + ".png";
}

std::string streamPrefix(int juiceNumber)
{
    return "content/make/machine/juice_animation/" + std::to_string(juiceNumber + 1);
}

}  // namespace

// Reads the back layer without a check, so callers make sure that layer exists first.
float BlenderCup::juiceHeight() const { return waterBackSprite->getContentSize().height; }

void BlenderCup::placeJuice()
{
    // At level 0 the layers hang one full height below the base position, at full level they stand
    // on it. With a height of 200 and a level of 50 the offset is −150.
    Vec2 at = waterBasePosition + Vec2(0, waterLevel - juiceHeight());
    waterBackSprite->setPosition(at);
    waterFrontSprite->setPosition(at);
}

void BlenderCup::setStateEmpty()
{
    if (!hasJuice("setStateEmpty"))
        return;
    // Level and percent keep their values; setWaterPercent shows the back layer again, but not the
    // glass picture.
    waterBackSprite->setVisible(false);
    cupWaterSprite->setVisible(false);
}

void BlenderCup::setWaterPercent(int p)
{
    if (!hasJuice("setWaterPercent"))
        return;
    waterBackSprite->setVisible(true);
    waterFrontSprite->setVisible(true);
    percent = DrinkHelp::clampPercent(p, waterClip, "BlenderCup");
    // The cast keeps fractions: 45 % of a height of 250 is 112.5.
    waterLevel = juiceHeight() * static_cast<float>(percent) / 100;
    placeJuice();
}

void BlenderCup::updateWater(int juiceNumber)
{
    if (juiceNumber == waterIndex)
        return;
    // initWithIndex makes both layers, so a jug without them has none to
    // change (and no front layer for the level steps to move).
    if (!hasJuice("updateWater"))
        return;
    // The copy has to be taken before the texture changes, while the layer still shows the old
    // juice.
    DrinkHelp::leaveFadedCopy(waterBackSprite, waterClip);
    waterBackSprite->setTexture(juicePicture("cup_juice_down/", juiceNumber));
    waterIndex = juiceNumber;
}

void BlenderCup::addWater(float speed)
{
    addSpeed = speed;
    resumeAddWater();
}

void BlenderCup::resumeAddWater()
{
    scheduleUpdate();
    const std::string prefix = streamPrefix(waterIndex);
    Sprite* stream = Sprite::create(prefix + "_1.png");
    // Anchored at its top middle, the stream hangs down from streamPoint.
    stream->setAnchorPoint(Vec2(0.5f, 1));
    stream->setPosition(streamPoint);
    addChild(stream, 0, kStreamName);
    stream->runAction(RepeatForever::create(AnimationHelp::createAnimate(prefix + "_", 1, 2, true, true, 0.2f, 1)));
}

void BlenderCup::pauseAddWater()
{
    // When update reaches a limit it stops only itself; the stream keeps running until this call.
    unscheduleUpdate();
    if (Node* stream = getChildByName(kStreamName)) {
        stream->stopAllActions();
        stream->removeFromParent();
    }
}

void BlenderCup::update(float)
{
    if (!waterBackSprite || !waterFrontSprite) {
        // Logged once, as this runs every frame. The update stays scheduled, so filling begins as
        // soon as initWithIndex has made the layers.
        if (!loggedUpdateWithoutJuice)
            log("BlenderCup: filling before initWithIndex: nothing to fill");
        loggedUpdateWithoutJuice = true;
        return;
    }
    const float height = juiceHeight();
    if (!DrinkHelp::stepLevel(waterLevel, addSpeed, height, percent, "BlenderCup")) {
        unscheduleUpdate();
        return;
    }
    placeJuice();

    if (Node* soda = getChildByName("soda"))
        soda->setPosition(waterBackSprite->getPositionX(), DrinkHelp::sodaHeight(waterLevel, height));

    // Every frame that ends on a multiple of ten kicks the ice, so a slow fill can kick several
    // times at the same percent.
    if (percent % 10 == 0) {
        for (const RefPtr<Sprite>& ice : ices) {
            // The draw 0 to 3 gives a sideways impulse of 10000, 5000, 0 or −5000. The cast to int
            // comes before the subtraction, which would wrap round in unsigned arithmetic.
            float x = static_cast<float>(10 - 5 * static_cast<int>(random::arc4random() % 4)) * 1000;
            if (PhysicsBody* body = ice->getPhysicsBody())
                body->applyImpulse(Vec2(x, 25000));
        }
    }
    // Tested after placeJuice, so the full or empty level is still shown; both ends count because
    // the speed may be negative.
    if (waterLevel >= height || waterLevel <= 0)
        unscheduleUpdate();
}

void BlenderCup::pourJuice()
{
    if (!hasJuice("pourJuice"))
        return;
    waterBackGrid->runAction(RepeatForever::create(Liquid::create(1.0f, Size(10, 10), 3, 13)));
    // Leftwards by nine tenths of the width: 400 wide moves by −360. Level and percent stay as
    // they are, and the next placeJuice puts both layers back at the base x.
    Vec2 out(-0.9f * waterBackSprite->getContentSize().width, 0);
    waterBackSprite->runAction(Sequence::create(MoveBy::create(4.0f, out), CallFunc::create([this]() {
                                                    // The back layer lives inside the jug.
                                                    if (pourEndCallback)
                                                        pourEndCallback();
                                                })));
    waterFrontSprite->runAction(MoveBy::create(4.0f, out));
}

void BlenderCup::showFinished(bool)
{
    if (!hasJuice("showFinished"))
        return;
    // Comes before the new textures, so the level is worked out from the picture shown until now.
    // It also makes both layers visible again.
    setWaterPercent(90);
    const std::string last = "content/make/blender/juice_animation/" + std::to_string(waterIndex + 1) + "_3.png";
    for (Sprite* layer : {waterBackSprite, waterFrontSprite}) {
        layer->setTexture(last);
        layer->setScale(1.0f);
    }
    waterFrontSprite->setOpacity(150);
}

void BlenderCup::saveWaterImage()
{
    if (!hasJuice("saveWaterImage"))
        return;
    DrinkHelp::saveClipPicture(waterClip, waterBackSprite->getContentSize());
}
