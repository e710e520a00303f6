/*
 * Builds a dimming layer with a framed label and lets one action sequence on the frame decide how
 * long the layer lives. init leaves the label empty and the frame parked aside; showTip fills the
 * label, puts the frame at its starting place and runs the sequence. The last action of that
 * sequence removes the layer, and the frame goes with it.
 */
#include "Spare/TipLayer.h"

#include "BWVisibleRect.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/label/Label.h"
#include "kiln/node/LayerColor.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

bool TipLayer::init()
{
    if (!Layer::init())
        return false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(LayerColor::create(Color4B(0, 0, 0, 150)));

    frameSprite = Sprite::create("content/common/frame.png");
    frameSprite->setAnchorPoint(Vec2(0, 0.5f));
    BWVisibleRect::setPositionAdapted(frameSprite, 480 - visibleSize.width, 200, 1, 1);
    addChild(frameSprite);

    tipLabel = Label::createWithTTF("", defaultFontName, 30, Size(335, 175), TextHAlignment::Center,
                                    TextVAlignment::Center);
    tipLabel->setTextColor(Color4B(230, 56, 154, 255));
    tipLabel->setPosition(480, 155);
    frameSprite->addChild(tipLabel);
    return true;
}

void TipLayer::onEnter() { Layer::onEnter(); }

bool TipLayer::onTouchBegan(Touch*, Event*) { return true; }

void TipLayer::showTip(const std::string& text, bool animated)
{
    tipLabel->setString(text);
    // Must stay last in both sequences: removing the layer may free the frame, the label and the
    // sequence itself.
    auto close = CallFunc::create([this]() { removeFromParent(); });
    if (!animated) {
        BWVisibleRect::setPositionAdapted(frameSprite, 110, 320, 1, 1);
        frameSprite->runAction(Sequence::create(DelayTime::create(0.5f), DelayTime::create(3.0f), close));
        return;
    }
    // The start lies one visible width left of the resting x of 110 and MoveBy adds the same width
    // back, so the two must change together.
    BWVisibleRect::setPositionAdapted(frameSprite, 110 - visibleSize.width, 320, 1, 1);
    frameSprite->runAction(Sequence::create(DelayTime::create(0.5f),
                                            EaseBackOut::create(MoveBy::create(3.0f, Vec2(visibleSize.width, 0))),
                                            DelayTime::create(1.0f), close));
}
