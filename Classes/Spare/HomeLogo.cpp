/*
 * Builds the title logo from still pictures and, on request, gives the moving ones an endless
 * action each. init creates the sprites and keeps pointers to them, and showAnimation uses those
 * pointers, so it needs an init that succeeded. The loops share no clock or state: each piece
 * repeats at its own period, while the frame and the text never move.
 */
#include "Spare/HomeLogo.h"

#include <string>

#include "kiln/action/DelayTime.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/FadeOut.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// A std::string, so that adding a file name to it joins the two.
const std::string kFolder = "content/start/logo/";

// The leaves' wobble, then a rest of their own.
FiniteTimeAction* wobble(float rest)
{
    // The turns add up to 5 - 10 + 5 = 0, so the leaf is upright again after 0.4 s and does not
    // drift over the cycles.
    return Sequence::create(RotateBy::create(0.1f, 5), RotateBy::create(0.2f, -10), RotateBy::create(0.1f, 5),
                            DelayTime::create(rest));
}

}  // namespace

bool HomeLogo::init()
{
    if (!Layer::init())
        return false;
    // In drawing order.
    auto add = [this](const char* picture, float x, float y) {
        Sprite* sprite = Sprite::create(kFolder + picture);
        sprite->setPosition(x, y);
        addChild(sprite, 0);
        return sprite;
    };
    frameSprite = add("frame.png", 0, 40);
    tomatoSprite = add("tomato.png", 0, 80);
    toolSprite = add("tool.png", -80, 100);
    leaf3Sprite = add("leave3.png", -130, 70);
    leaf1Sprite = add("leave1.png", 65, 73);
    leaf2Sprite = add("leave2.png", 110, 70);
    textSprite = add("text.png", 0, 0);
    starSprite = add("star.png", 117, 170);
    return true;
}

void HomeLogo::onEnter() { Layer::onEnter(); }

void HomeLogo::showAnimation()
{
    // A cycle of 4.4 s, in which the star stays invisible for the 3 s after its fade out.
    starSprite->runAction(RepeatForever::create(Sequence::create(
        FadeIn::create(0.3f), DelayTime::create(1.0f), FadeOut::create(0.1f), DelayTime::create(3.0f))));
    // The jump has no sideways distance, so the tomato lands where it started; Spawn runs the turn
    // during that same second.
    tomatoSprite->runAction(RepeatForever::create(Sequence::create(
        Spawn::create(JumpBy::create(1.0f, Vec2::ZERO, 70, 1), RotateBy::create(1.0f, -50)), DelayTime::create(4.0f))));
    // Out by (-20, 20), a short jerk back and forth, then home: the four moves add up to zero.
    toolSprite->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(-20, 20)), MoveBy::create(0.1f, Vec2(5, -5)),
                         MoveBy::create(0.1f, Vec2(-5, 5)), MoveBy::create(0.5f, Vec2(20, -20)),
                         DelayTime::create(4.0f))));
    // With the wobble's 0.4 s the periods are 2.2, 2.6 and 2.4 s, so the leaves fall out of step
    // with each other.
    leaf3Sprite->runAction(RepeatForever::create(wobble(1.8f)));
    leaf1Sprite->runAction(RepeatForever::create(wobble(2.2f)));
    leaf2Sprite->runAction(RepeatForever::create(wobble(2.0f)));
}
