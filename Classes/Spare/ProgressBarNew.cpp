/*
 * Slides a bar picture through a clipping mask and reports marks as it goes. beginProgress puts
 * the bar just outside its full place and works out the step; update then advances it, fires the
 * marks reached and finally removes the node. The bar sprite's position is the only record of
 * progress, so the length is read back from it and a pause needs to save nothing.
 */
#include "Spare/ProgressBarNew.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// The step is sized as if every frame lasted this long.
constexpr float kStepTime = 0.03f;

}  // namespace

ProgressBarNew* ProgressBarNew::create(const std::string& bar, const std::string& background,
                                       const std::string& mask, Direction direction)
{
    auto* progress = new (std::nothrow) ProgressBarNew();
    if (progress && progress->init(bar, background, mask, direction)) {
        progress->autorelease();
        return progress;
    }
    delete progress;
    return nullptr;
}

bool ProgressBarNew::init(const std::string& bar, const std::string& background, const std::string& mask,
                          Direction dir)
{
    if (!Node::init())
        return false;
    direction = dir;
    clipNode = ClippingNode::create(Sprite::create(mask));
    clipNode->setAlphaThreshold(0.5f);
    addChild(clipNode, 2);

    barSprite = Sprite::create(bar);
    clipNode->addChild(barSprite);
    bgSprite = Sprite::create(background);
    addChild(bgSprite, 0);

    const Size& size = barSprite->getContentSize();
    // Position 0 along the fill axis is the full bar; beginProgress later moves it back by a whole
    // length.
    barSprite->setPosition(alongX() ? Vec2(0, size.height / 2) : Vec2(size.width / 2, 0));
    barSprite->setLocalZOrder(10);
    return true;
}

float ProgressBarNew::getFullLength() const
{
    const Size& size = barSprite->getContentSize();
    return alongX() ? size.width : size.height;
}

float ProgressBarNew::getFilledLength() const
{
    // With a width of 100, x = -100 gives 0, x = -40 gives 60 and x = 0 gives 100.
    const Vec2& p = barSprite->getPosition();
    return (alongX() ? p.x : p.y) + getFullLength();
}

void ProgressBarNew::setFlag(float first, float second, int count1, int count2, int count3)
{
    firstFlag = first;
    secondFlag = second;
    firstCount = count1;
    secondCount = count2;
    thirdCount = count3;
}

void ProgressBarNew::beginProgress(float duration)
{
    const float length = getFullLength();
    const Size& size = barSprite->getContentSize();
    barSprite->setPosition(alongX() ? Vec2(-size.width, 0) : Vec2(0, -size.height));
    barSprite->setColor(firstColor);
    if (duration > 0) {
        // For a length of 300 and a duration of 3 s this is 300 / 3 * 0.03 = 3 points a frame, so
        // 100 frames.
        step = length / duration * kStepTime;
    } else {
        // No time at all: one step of the whole length, so the bar does not
        // vanish unseen or crawl backwards; the marks that step reaches fire.
        log("ProgressBarNew: a run of %g s fills the bar in one step", static_cast<double>(duration));
        step = length;
    }
    scheduleUpdate();
}

void ProgressBarNew::pauseProgress()
{
    barSprite->pause();
    unscheduleUpdate();
    setVisible(false);
}

void ProgressBarNew::resumeProgress()
{
    barSprite->resume();
    scheduleUpdate();
    setVisible(true);
}

// Position and step are kept, so resumeProgress carries on from the same place.
void ProgressBarNew::stopProgress() { unscheduleUpdate(); }

void ProgressBarNew::doSchedule() { update(0); }

void ProgressBarNew::fireMark(int mark)
{
    if (progressCallback)
        progressCallback(this, mark);
}

void ProgressBarNew::update(float)
{
    // A callback may take the bar off its parent; the step still finishes.
    RefPtr<ProgressBarNew> keep(this);
    const float length = getFullLength();
    const Vec2 next = barSprite->getPosition() + (alongX() ? Vec2(step, 0) : Vec2(0, step));
    const float filled = (alongX() ? next.x : next.y) + length;
    // Stepping ends before the marks of the last step are fired. The second unscheduleUpdate below
    // is still needed, because a callback may have scheduled the bar again through resumeProgress
    // or beginProgress.
    if (filled >= length)
        unscheduleUpdate();

    // The window lies before the mark: with a step of 3, a mark at 10 fires when the filled length
    // is 9, not when it is 12.
    auto reached = [this, filled](float at) { return at - step <= filled && filled <= at; };
    if (filled >= 0 && filled <= firstFlag) {
        // A count of 0 skips the loop, so the division by it is not reached.
        for (int i = 1; i <= firstCount; ++i) {
            if (!reached(i * firstFlag / firstCount))
                continue;
            fireMark(i);
            // The tint follows the callback, so a new firstColor or secondColor set there is used
            // at once.
            if (i == 1)
                barSprite->setColor(firstColor);
            else if (i == firstCount)
                barSprite->setColor(secondColor);
        }
    } else if (filled > firstFlag && filled <= secondFlag) {
        for (int i = 1; i <= secondCount; ++i) {
            if (!reached(firstFlag + i * (secondFlag - firstFlag) / secondCount))
                continue;
            fireMark(firstCount + i);
            if (i == 1)
                barSprite->setColor(secondColor);
            else if (i == secondCount)
                barSprite->setColor(thirdColor);
        }
    } else if (filled >= secondFlag && filled <= length + step) {
        for (int i = 1; i <= thirdCount; ++i) {
            if (!reached(secondFlag + i * (length - secondFlag) / thirdCount))
                continue;
            fireMark(firstCount + secondCount + i);
            if (i == 1)
                barSprite->setColor(thirdColor);
        }
    }

    if (filled < length) {
        // Written after the callbacks: getFilledLength called inside one still gives the length
        // before this step, and a position set there is overwritten.
        barSprite->setPosition(next);
    } else {
        unscheduleUpdate();
        removeFromParent();
    }
}
