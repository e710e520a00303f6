/*
 * Turns a stream of moves into a smoothed speed and rotates the owning node by it, then lets the
 * rotation die away. Invoke feeds the ring, takes its speed and turns at once; stopInvoke empties
 * the ring but leaves _speed, which update then decays frame by frame. Both paths apply their step
 * through turn, and listeners hear of each through the base class's dispatchEvent.
 */
#include "InertiaComponent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"
#include "kiln/director/Director.h"
#include "kiln/node/Node.h"

InertiaComponent* InertiaComponent::create()
{
    auto* component = new (std::nothrow) InertiaComponent();
    if (component && component->init()) {
        component->autorelease();
        return component;
    }
    delete component;
    return nullptr;
}

bool InertiaComponent::init()
{
    if (_name.empty())
        _name = "InertiaComponent";
    return RJComponent::init();
}

InertiaComponent::~InertiaComponent()
{
    if (_action)
        _action->release();
}

void InertiaComponent::setInvokeAction(kiln::ActionInterval* action)
{
    // Retained before the old one is released, so passing the action already held cannot destroy
    // it.
    if (action)
        action->retain();
    if (_action)
        _action->release();
    _action = action;
}

double InertiaComponent::frameTime(uint64_t frames)
{
    return static_cast<double>(frames) * kiln::Director::getInstance()->getAnimationInterval();
}

void InertiaComponent::clearRing()
{
    _count = 0;
    _next = 0;
    _hasPrevious = false;
    _frameValue = 0;
    _frameDt = 0;
}

void InertiaComponent::Invoke(float value)
{
    _coasting = false;
    uint64_t now = kiln::Director::getInstance()->getTotalFrames();
    double elapsed = _hasPrevious ? frameTime(now - _previousFrame) : 0;
    // Clearing also resets _hasPrevious, so the branches below take this call as a first one.
    if (_hasPrevious && elapsed > kStaleGap)
        clearRing();

    double turnTime;
    if (!_hasPrevious) {
        _frameValue = value;
        _frameDt = kiln::Director::getInstance()->getAnimationInterval();
        turnTime = _frameDt;
    } else if (now == _previousFrame) {
        // _frameDt keeps the time set by the frame's first move, so the division below never uses
        // the zero elapsed time.
        _frameValue += value;
        turnTime = 0;
    } else {
        _frameValue = value;
        _frameDt = elapsed;
        turnTime = elapsed;
    }

    // A first move of 0.05 at 1/60 s per frame gives speed 3; multiplied by the same time it turns
    // by 0.05 again, 3 degrees of a 60 degree action.
    float sample = static_cast<float>(_frameValue / _frameDt);
    if (_hasPrevious && now == _previousFrame) {
        // The same frame's sample, now with every move of the frame.
        _ring[(_next + kRingSize - 1) % kRingSize] = sample;
    } else {
        _ring[_next] = sample;
        _next = (_next + 1) % kRingSize;
        _count = std::min(_count + 1, kRingSize);
    }
    _hasPrevious = true;
    _previousFrame = now;

    _speed = ringSpeed();
    retain();  // a listener may take this component off its node
    dispatchEvent(kInvoking, _speed);
    turn(static_cast<float>(_speed * turnTime));
    release();
}

void InertiaComponent::stopInvoke()
{
    // _speed is kept on purpose: it is what coasting starts from.
    clearRing();
    _coasting = true;
}

void InertiaComponent::update(float dt)
{
    if (!_coasting)
        return;
    // At dt = 1/60, speed 3 gives a step of 0.05, so it decays to 2.94 and turns by 0.049;
    // coasting ends once the speed drops below 0.6.
    if (std::fabs(_speed * dt) > kStopStep) {
        _speed *= kDecay;
        retain();
        turn(_speed * dt);
        dispatchEvent(kCoasting, _speed * dt);
        release();
    } else {
        // Cleared before the event, so a listener that starts coasting again is not overruled.
        _coasting = false;
        dispatchEvent(kStopped);
    }
}

float InertiaComponent::ringSpeed() const
{
    if (_count == 0)
        return 0;
    // The samples in arrival order, so equal distances keep the older first.
    std::vector<float> samples;
    samples.reserve(_count);
    // Until the ring is full the samples start at slot 0; after that _next points at the oldest.
    size_t first = _count < kRingSize ? 0 : _next;
    for (size_t i = 0; i < _count; ++i)
        samples.push_back(_ring[(first + i) % kRingSize]);

    double sum = 0;
    for (float s : samples)
        sum += s;
    double mean = sum / samples.size();
    // Drops outliers: six samples of 3 and one of 17 have mean 5, and the six nearest to it
    // average 3.
    std::stable_sort(samples.begin(), samples.end(),
                     [mean](float a, float b) { return std::fabs(a - mean) < std::fabs(b - mean); });
    size_t n = std::min(kNearest, samples.size());
    double nearest = 0;
    for (size_t i = 0; i < n; ++i)
        nearest += samples[i];
    return static_cast<float>(nearest / n);
}

void InertiaComponent::turn(float amount)
{
    kiln::Node* owner = getOwner();
    if (!_action || !owner || amount == 0)
        return;
    // A clone is started for each turn, so the retained action itself is never started.
    kiln::RefPtr<kiln::ActionInterval> turner(static_cast<kiln::ActionInterval*>(_action->clone()));
    turner->startWithTarget(owner);
    turner->update(amount);
    turner->stop();
}
