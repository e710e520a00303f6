/*
 * Shows animated hints that tell the player where to tap, drag or turn. Each show method puts a
 * picture on the layer through addHint and gives it a repeating cycle, apart from the left-turn
 * arrow, which plays once. The sprite fields remember just the latest hint of their kind, while
 * older ones stay on the layer. removeGuide takes everything down and must clear those fields,
 * because showGuideShake relies on a non-null finger still being alive.
 */
#include "GuideLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/action/Actions.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kTipFolder = "content/common/tip/";

// Where the fingertip sits in the hand picture.
const Vec2 kFingerTipAnchor(0.1f, 0.96f);
const Vec2 kTapFingerAnchor(0.1f, 0.9f);

// Every looping hint rests this long, hidden, at the end of a cycle.
constexpr float kPause = 3.0f;

// The whole list repeats, so a leading delay is waited out in every round, not just the first. The
// steps must therefore leave the sprite ready for the next round.
RepeatForever* loop(const std::vector<FiniteTimeAction*>& steps)
{
    return RepeatForever::create(Sequence::create(steps));
}

}  // namespace

GuideLayer* GuideLayer::create()
{
    GuideLayer* layer = new (std::nothrow) GuideLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuideLayer::init()
{
    return Layer::init();
}

// Takes the larger of the two axis gaps, at 1 ms a point plus half a second. From (100, 200) to
// (400, 700) the gaps are 300 and 500, which gives 1.0 second; equal points still give 0.5, never
// zero.
float GuideLayer::moveDuration(const Vec2& from, const Vec2& to)
{
    float distance = std::max(std::fabs(from.x - to.x), std::fabs(from.y - to.y));
    return distance * 0.001f + 0.5f;
}

Sprite* GuideLayer::addHint(const std::string& picture, const Vec2& point, int z)
{
    Sprite* sprite = Sprite::create(picture);
    addChild(sprite, z);
    sprite->setPosition(point);
    sprite->setVisible(true);
    return sprite;
}

void GuideLayer::showGuideMove(const Vec2& from, const Vec2& to, float delay)
{
    fingerSprite = addHint(kTipFolder + "finger.png", from);
    fingerSprite->setAnchorPoint(kFingerTipAnchor);

    Vec2 middle((from.x + to.x) / 2, (from.y + to.y) / 2);
    BezierConfig path;
    // With both control points at the midpoint the curve is a straight line, travelled faster near
    // its ends than in the middle.
    path.controlPoint1 = middle;
    path.controlPoint2 = middle;
    path.endPosition = to;

    // The path ends at a fixed point, so the finger is put back at the start while hidden;
    // otherwise the next round would begin where this one ended.
    fingerSprite->runAction(loop({
        DelayTime::create(delay),
        BezierTo::create(moveDuration(from, to), path),
        DelayTime::create(0.5f),
        Hide::create(),
        Place::create(from),
        DelayTime::create(kPause),
        Show::create(),
    }));
}

void GuideLayer::showGuideTap(const Vec2& point, float delay)
{
    fingerSprite = addHint(kTipFolder + "finger.png", point);
    fingerSprite->setAnchorPoint(kTapFingerAnchor);

    // Order -1 draws the ring behind the finger. The finger itself stands still, and the ring's
    // actions drive the whole hint, including the step that shows the hidden layer again.
    ringSprite = addHint(kTipFolder + "click.png", fingerSprite->getPosition(), -1);
    // The pause hides the whole layer, so every other hint rests with it.
    ringSprite->runAction(loop({
        DelayTime::create(delay),
        EaseSineOut::create(ScaleTo::create(1.0f, 1.3f)),
        ScaleTo::create(1.0f, 1.0f),
        EaseSineOut::create(ScaleTo::create(1.0f, 1.3f)),
        ScaleTo::create(1.0f, 1.0f),
        CallFunc::create([this] { setVisible(false); }),
        DelayTime::create(kPause),
        CallFunc::create([this] { setVisible(true); }),
    }));
}

void GuideLayer::showGuideTapDirection(const Vec2& point, bool right, float delay)
{
    showGuideTap(point, delay);
    // Works on the finger that showGuideTap has just stored.
    if (!right)
        fingerSprite->setFlippedX(true);
}

void GuideLayer::showFingerSwing(const Vec2& point, float delay, const Vec2& step)
{
    fingerSprite = addHint(kTipFolder + "finger.png", point);
    fingerSprite->setAnchorPoint(kFingerTipAnchor);
    // Each step is followed by its opposite, so the finger is back at its point after two swings
    // and, unlike in showGuideMove, needs no placing.
    fingerSprite->runAction(loop({
        DelayTime::create(delay),
        EaseSineOut::create(MoveBy::create(1.0f, step)),
        MoveBy::create(1.0f, -step),
        EaseSineOut::create(MoveBy::create(1.0f, step)),
        MoveBy::create(1.0f, -step),
        Hide::create(),
        DelayTime::create(kPause),
        Show::create(),
    }));
}

void GuideLayer::showGuideTapVertical(const Vec2& point, float delay)
{
    showFingerSwing(point, delay, Vec2(0, 50));
}

void GuideLayer::showGuideTapHorizonal(const Vec2& point, float delay)
{
    showFingerSwing(point, delay, Vec2(50, 0));
}

void GuideLayer::showGuideShake(const Vec2& point, float delay)
{
    // The new hint replaces the current finger, whose loop ends with it; arrows and rings stay.
    if (fingerSprite)
        fingerSprite->removeFromParent();
    fingerSprite = addHint(kTipFolder + "shake.png", point);
    // The moves add up to zero (50 - 100 + 50) and the tilt ends at 0, so each round starts from
    // the same pose.
    fingerSprite->runAction(loop({
        DelayTime::create(delay),
        Spawn::create(EaseSineOut::create(MoveBy::create(1.0f, Vec2(50, 0))), RotateTo::create(1.0f, 10)),
        Spawn::create(MoveBy::create(1.0f, Vec2(-100, 0)), RotateTo::create(1.0f, -10)),
        Spawn::create(MoveBy::create(1.0f, Vec2(50, 0)), RotateTo::create(1.0f, 0)),
        Hide::create(),
        DelayTime::create(kPause),
        Show::create(),
    }));
}

void GuideLayer::showGuideRotateLeft(const Vec2& point, float delay)
{
    arrowSprite = addHint(kTipFolder + "jiantou.png", point);
    arrowSprite->setRotation(30);
    // Not a loop: after one turn from 30 to -30 degrees the arrow stays as it is.
    arrowSprite->runAction(Sequence::create(DelayTime::create(delay), RotateTo::create(1.0f, -30)));
}

void GuideLayer::showGuideRotateRight(const Vec2& point, float delay)
{
    // The callback below captures this local pointer, not the field, so it resets its own arrow
    // even after a later hint has taken over arrowSprite.
    Sprite* arrow = addHint(kTipFolder + "jiantou.png", point);
    arrowSprite = arrow;
    arrow->setFlippedX(true);
    arrow->setRotation(30);
    arrow->runAction(loop({
        DelayTime::create(delay),
        RotateTo::create(1.0f, -30),
        DelayTime::create(2.0f),
        Hide::create(),
        DelayTime::create(kPause),
        CallFunc::create([arrow] { arrow->setRotation(30); }),
        Show::create(),
    }));
}

void GuideLayer::showGuideMix(const Vec2& point, float delay)
{
    arrowSprite = addHint(kTipFolder + "xuanzhuan.png", point);
    // Rests for 5 seconds faded out instead of using kPause. The full turn brings the picture back
    // to its starting angle.
    arrowSprite->runAction(loop({
        DelayTime::create(delay),
        FadeIn::create(0.5f),
        RotateBy::create(3.0f, 360),
        DelayTime::create(2.0f),
        FadeOut::create(0.1f),
        DelayTime::create(5.0f),
    }));
}

void GuideLayer::showGuideScrollHorizonal(const Vec2& point, float delay)
{
    arrowSprite = addHint(kTipFolder + "arrow.png", point);
    // Functions, so that each use in the list gets a fresh action; one action object cannot serve
    // as two steps.
    auto out = [] { return Spawn::create(EaseSineOut::create(MoveBy::create(1.0f, Vec2(-50, 0))), ScaleTo::create(1.0f, 1.1f)); };
    auto back = [] { return Spawn::create(MoveBy::create(1.0f, Vec2(50, 0)), ScaleTo::create(1.0f, 1.0f)); };
    arrowSprite->runAction(loop({
        DelayTime::create(delay),
        out(),
        back(),
        out(),
        back(),
        Hide::create(),
        DelayTime::create(kPause),
        Show::create(),
    }));
}

void GuideLayer::showGuideArrow(const Vec2& point, int direction, float delay)
{
    std::string picture = "arrows.png";
    bool pointed = true;  // the single arrow, hanging from its base
    float rotation = 0;
    switch (direction) {
        case -1: rotation = 90; break;
        case 1: rotation = -90; break;
        case -2: rotation = 0; break;
        case 2: rotation = 180; break;
        default:
            pointed = false;
            // Reached by 0 and by values beyond 2 either way: -3 gives 0 degrees, 0 and 3 give
            // -90.
            rotation = direction < 0 ? 0 : -90;
            break;
    }
    if (pointed)
        picture = "down.png";

    Sprite* arrow = addHint(kTipFolder + picture, point);
    arrowSprite = arrow;
    // Rotation and scaling work around the anchor, so the arrow turns about the given point and
    // grows out of it.
    if (pointed)
        arrow->setAnchorPoint(Vec2(0.5f, 1.0f));
    arrow->setRotation(rotation);
    arrow->setScale(0);
    arrow->runAction(loop({
        DelayTime::create(delay),
        ScaleTo::create(0.5f, 1.0f),
        DelayTime::create(3.5f),
        CallFunc::create([arrow] { arrow->setScale(0); }),
        DelayTime::create(kPause),
    }));
}

void GuideLayer::showGuide(const std::string& picture, const Vec2& point, float delay)
{
    // Takes a full picture path, not a name in the tip folder. The sprite is stored as the finger,
    // so a later showGuideShake removes it.
    fingerSprite = addHint(picture, point);
    fingerSprite->runAction(loop({
        DelayTime::create(delay),
        EaseSineOut::create(FadeTo::create(1.0f, 200)),
        FadeTo::create(1.0f, 255),
        EaseSineOut::create(FadeTo::create(1.0f, 200)),
        FadeTo::create(1.0f, 255),
        Hide::create(),
        DelayTime::create(kPause),
        Show::create(),
    }));
}

void GuideLayer::removeGuide()
{
    // The removed sprites may be freed here, so the fields must not keep pointing at them.
    removeAllChildren();
    fingerSprite = nullptr;
    arrowSprite = nullptr;
    ringSprite = nullptr;
    // A tap hint may have been resting with the layer hidden.
    setVisible(true);
}
