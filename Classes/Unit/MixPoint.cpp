/*
 * Provides a rotating pivot with two independent timers, one emitting rings of short-lived sprites
 * and one calling back its owner. The sparkle timer runs every frame and adds up time itself,
 * comparing it with the current interval, whereas the count timer hands its interval to the
 * scheduler once. Each timer has its own key, which serves both to stop it and to tell whether it
 * is running.
 */
#include "Unit/MixPoint.h"

#include <algorithm>
#include <new>

#include "kiln/action/FadeOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RemoveSelf.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Random.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const char* kSparkleKey = "MixPoint.sparkle";
const char* kCountKey = "MixPoint.count";
constexpr int kRingSprites = 10;

}  // namespace

MixPoint* MixPoint::create()
{
    auto* point = new (std::nothrow) MixPoint();
    if (point && point->init()) {
        point->autorelease();
        return point;
    }
    delete point;
    return nullptr;
}

bool MixPoint::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void MixPoint::stop()
{
    stopAllActions();
    unschedule(kSparkleKey);
}

void MixPoint::stopCountMove() { unschedule(kCountKey); }

bool MixPoint::isSparkling() const { return isScheduled(kSparkleKey); }

bool MixPoint::isCounting() const { return isScheduled(kCountKey); }

void MixPoint::run(float value)
{
    interval = value;
    if (!isSparkling())
        schedule([this](float dt) { sparkle(dt); }, kSparkleKey);
}

void MixPoint::countMove(float value)
{
    // The interval is fixed when scheduled, so changing it takes stopCountMove first.
    if (isCounting())
        return;
    schedule(
        [this](float) {
            if (countCallback)
                countCallback();
        },
        kCountKey, value);
}

void MixPoint::sparkle(float dt)
{
    elapsed += dt;
    if (elapsed > interval) {
        // The excess is dropped, not carried over: with an interval of 0.5 s and frames of 0.2 s,
        // a ring comes at 0.6 s and counting restarts from 0. A frame thus emits at most one ring,
        // however long it was.
        elapsed = 0;
        emitRing();
    }
}

void MixPoint::emitRing()
{
    setRotation(getRotation() + 10);
    // Half the interval, within limits: 0.6 s gives 0.3 s, 3 s gives 0.5 s and 0.1 s gives 0.2 s.
    const float life = std::clamp(interval * 0.5f, 0.2f, 0.5f);
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    float k = 0;
    for (int i = 0; i < kRingSprites; ++i) {
        Sprite* dot = Sprite::createOrNull(pointPath);
        if (!dot)
            continue;
        dot->setRotation(static_cast<float>(random::lrand48() % 360));
        dot->setScale(0.5f + 0.1f * static_cast<float>(random::lrand48() % 5));
        // Advanced only for a sprite that was made, so k runs 36, 72 and so on up to 360 when none
        // is skipped.
        k += 36;
        const float d = radius - 10 + static_cast<float>(random::lrand48() % 20) + getContentSize().height / 2;
        // The ring's steps are degrees but turn the points as radians, so
        // the sprites scatter rather than sit evenly round; the ring is kept
        // as it always was (no screen starts it).
        dot->setPosition(Vec2(0, d).rotateByAngle(centre, k));
        addChild(dot);
        // The drift is turned by the same k as the position. RemoveSelf takes each dot off once
        // faded, so rings don't pile up as children.
        dot->runAction(Sequence::create(
            Spawn::create(MoveBy::create(life, Vec2(0, 25).rotateByAngle(Vec2::ZERO, k)), FadeOut::create(life)),
            RemoveSelf::create()));
    }
}
