/*
 * Slides a marker across a bar in equal steps and reports the stages it passes through
 * stageCallback. beginProgress puts the marker at the left end and fixes stepLength; after that
 * update() or the owner drives doSchedule, which does all the stage checks and unschedules itself
 * at the end. setPercent places the marker without going through those checks. Positions are
 * derived from the bar picture's width, so init has to come first.
 */
#include "Depends/Extension/ProgressBar.h"

#include <cmath>
#include <new>

#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Steps are sized for this many frames a second, whatever the frame rate.
constexpr float kStepsPerSecond = 60.0f;

}  // namespace

ProgressBar* ProgressBar::create(const std::string& bar, const std::string& face1, const std::string& face2,
                                 const std::string& face3, const std::string& mask, int direction)
{
    auto* progress = new (std::nothrow) ProgressBar();
    if (progress && progress->init(bar, face1, face2, face3, mask, direction)) {
        progress->autorelease();
        return progress;
    }
    // Deleting null does nothing, so this covers both a failed allocation and a failed init.
    delete progress;
    return nullptr;
}

bool ProgressBar::init(const std::string& bar, const std::string& face1, const std::string& face2,
                       const std::string& face3, const std::string& mask, int dir)
{
    if (!Node::init())
        return false;
    barImage = bar;
    face1Image = face1;
    face2Image = face2;
    face3Image = face3;
    direction = dir;
    if (direction != kHorizontal)
        log("ProgressBar: only horizontal bars are made; direction %d runs as one", direction);

    barSprite = Sprite::create(barImage);
    addChild(barSprite);
    markerSprite = Sprite::create(face1Image);
    addChild(markerSprite, 10);
    // The bar picture must exist by now, since barWidth() is 0 without it.
    markerSprite->setPosition(-barWidth() / 2, 0);

    maskClip = ClippingNode::create(Sprite::create(mask));
    addChild(maskClip);
    maskClip->setAlphaThreshold(0.5f);
    return true;
}

float ProgressBar::barWidth() const { return barSprite ? barSprite->getContentSize().width : 0.0f; }

void ProgressBar::showFace(const std::string& image)
{
    // An empty name keeps the face that is showing.
    if (!image.empty())
        markerSprite->setTexture(image);
}

void ProgressBar::report(int stage)
{
    if (stageCallback)
        stageCallback(stage);
}

void ProgressBar::setPercentStage(int stage1, int stage2, int)
{
    stage1Percent = stage1;
    stage2Percent = stage2;
}

void ProgressBar::beginProgress(float duration, bool scheduleNow)
{
    const float w = barWidth();
    showFace(face1Image);
    markerSprite->setPosition(-w / 2, 0);
    if (duration > 0 && std::isfinite(duration)) {
        // A bar 300 wide with a duration of 5 gets 300 / 5 / 60 = 1 point per step.
        stepLength = w / duration / kStepsPerSecond;
    } else {
        // No time at all: one step just short of the whole bar, so that
        // single step still passes every stage and reports the end.
        log("ProgressBar: a run of %g s crosses the bar in one step", duration);
        // A step of exactly w would meet d >= w in doSchedule and return before any report.
        stepLength = std::nextafter(w, 0.0f);
    }

    // Every run adds one more pulse; earlier ones keep going.
    markerSprite->runAction(RepeatForever::create(Sequence::create(EaseBackOut::create(ScaleTo::create(1.0f, 1.1f)),
                                                                   DelayTime::create(0.5f),
                                                                   ScaleTo::create(0.5f, 1.0f))));
    if (scheduleNow)
        scheduleUpdate();
}

void ProgressBar::update(float) { doSchedule(); }

void ProgressBar::doSchedule()
{
    // A report may take the bar off the stage; it finishes its step first.
    RefPtr<ProgressBar> keep(this);
    const float w = barWidth();
    const Vec2 p = markerSprite->getPosition() + Vec2(stepLength, 0);
    const float d = p.x + w / 2;
    // Already at the end, for instance when the owner steps on after the last report: the marker
    // stays and nothing is told.
    if (d >= w) {
        unscheduleUpdate();
        return;
    }
    // Each check looks at a window one step wide, so a marker moving in equal steps lands in it
    // once instead of reporting on every later step. When several windows match in one step, the
    // later check's face stays.
    if (p.x >= 0 && p.x < stepLength) {
        showFace(face1Image);
        report(0);
    }
    const float stage1 = stage1Percent * w / 100.0f;
    // With w 300, stage 1 at 40 % and a step of 1, this holds for d from 120 up to but not
    // including 121.
    if (d >= stage1 && d < stage1 + stepLength) {
        showFace(face2Image);
        report(1);
    }
    const float stage2 = stage2Percent * w / 100.0f;
    if (d >= stage2 && d < stage2 + stepLength) {
        showFace(face3Image);
        report(2);
    }
    // The end is reported when the next step would reach it: with w 300 and a step of 1, that is
    // at d = 299, and the run stops there.
    if (d + stepLength >= w) {
        unscheduleUpdate();
        report(3);
    }
    // Moved after the reports, so a callback still reads the marker's previous position.
    markerSprite->setPosition(p);
    if (Node* particle = maskClip->getChildByName("particle"))
        particle->setPosition(0, p.y);
}

void ProgressBar::stopProgress() { unscheduleUpdate(); }

void ProgressBar::pauseProgress()
{
    barSprite->pause();
    markerSprite->pause();
    // The pulse belongs to the marker, but the stepping is scheduled on this node and has to be
    // stopped separately.
    unscheduleUpdate();
}

void ProgressBar::resumeProgress()
{
    barSprite->resume();
    markerSprite->resume();
    scheduleUpdate();
}

void ProgressBar::setPercent(float value)
{
    if (value > 100) {
        if (percent != 100)
            report(3);
        percent = 100;
        return;
    }
    percent = value;
    const float w = barWidth();
    // With w 300, 25 % gives -150 + 75 = -75.
    markerSprite->setPosition(-w / 2 + w * value / 100, markerSprite->getPositionY());
    if (value == 100)
        report(3);
}
