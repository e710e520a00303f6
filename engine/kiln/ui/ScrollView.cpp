/*
 * Scrolls a container inside a window by shifting the container's position, driven by a finger, by
 * code or by leftover flick speed. The touch handlers run the base class first and then the press,
 * move and release steps, which share the one followed touch and its recorded moves. A release
 * pulls the container back into range, starts a glide or leaves it at rest; update then advances
 * the timed scroll or the glide frame by frame. These movements go through moveInnerTo, which
 * tells the listener, while a new container size places the container directly and reports
 * nothing.
 */
#include "kiln/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "kiln/director/Director.h"
#include "kiln/event/Touch.h"
#include "kiln/render/Renderer.h"

namespace kiln::ui {

namespace {

// The glide after a flick: the speed kept per 1/60 s, and the speeds below
// which a flick does not glide and a glide stops (points per second).
constexpr float kGlideKeepPerFrame = 0.92f;
constexpr float kGlideStartSpeed = 60.0f;
constexpr float kGlideStopSpeed = 10.0f;
// Finger moves older than this many frames do not count towards a flick.
constexpr uint64_t kFlickFrames = 3;
constexpr float kBounceBackTime = 0.3f;

// Percentages outside the range stop at its ends: 130 counts as 100, -5 as 0.
float clampPercent(float percent) { return std::min(100.0f, std::max(0.0f, percent)); }

}  // namespace

bool ScrollView::init()
{
    if (!Widget::init())
        return false;
    _touchEnabled = true;
    setSwallowTouches(false);
    _innerContainer = Widget::create();
    _innerContainer->setAnchorPoint(Vec2(0, 0));
    // The base version is named because this class's own addChild would put the container into
    // itself.
    Node::addChild(_innerContainer, 0);
    scheduleUpdate();
    return true;
}

ScrollView::~ScrollView()
{
    // A view destroyed in the middle of a touch still holds the reference handlePressLogic took.
    if (_trackedTouch)
        _trackedTouch->release();
}

// --- shape ---

void ScrollView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // Null until init has made the container. Passing its current size back in lets it grow with a
    // larger view; a smaller view leaves its size alone. Either way the scroll position returns to
    // the top-left corner.
    if (_innerContainer)
        setInnerContainerSize(_innerContainer->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    Size grown(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(grown);
    // In a view 100 high, a container 300 high lands at y = -200, which puts its top level with
    // the view's top.
    _innerContainer->setPosition(Vec2(0, _contentSize.height - grown.height));
}

const Size& ScrollView::getInnerContainerSize() const { return _innerContainer->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    moveInnerTo(_bounceEnabled ? position : clampPosition(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return _innerContainer->getPosition(); }

Vec2 ScrollView::minPosition() const
{
    // A view 100 wide with a container 300 wide gives -200. The cap at 0 keeps the range from
    // turning inside out; at equal sizes it is the single position 0.
    const Size& inner = _innerContainer->getContentSize();
    return Vec2(std::min(0.0f, _contentSize.width - inner.width), std::min(0.0f, _contentSize.height - inner.height));
}

Vec2 ScrollView::clampPosition(const Vec2& position) const
{
    Vec2 lo = minPosition();
    return Vec2(std::min(0.0f, std::max(lo.x, position.x)), std::min(0.0f, std::max(lo.y, position.y)));
}

void ScrollView::moveInnerTo(const Vec2& position)
{
    // Setting the same position again is no movement, so the listener hears SCROLLING only for
    // real changes.
    if (_innerContainer->getPosition() == position)
        return;
    _innerContainer->setPosition(position);
    sendScrollEvent(EventType::SCROLLING);
}

void ScrollView::sendScrollEvent(EventType type)
{
    if (!_scrollCallback)
        return;
    // The copy keeps the function alive if the listener installs another one while it runs, and
    // the extra reference keeps the view alive until the call returns.
    ScrollCallback callback = _scrollCallback;
    retain();
    callback(this, type);
    release();
}

// --- scrolling by code ---

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated)
{
    _gliding = false;
    if (time <= 0) {
        _autoScrolling = false;
        moveInnerTo(target);
        return;
    }
    _autoScrolling = true;
    _autoAttenuated = attenuated;
    _autoDuration = time;
    _autoElapsed = 0;
    _autoStart = _innerContainer->getPosition();
    _autoTarget = target;
}

// Leaves the container where it is and sends no AUTOSCROLL_ENDED.
void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    _gliding = false;
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    Vec2 target = _innerContainer->getPosition();
    // The top is the lowest y, so the percentage is inverted: with a minimum of -200, 25 percent
    // gives -200 * 0.75 = -150. The x position stays as it is.
    target.y = minPosition().y * (1 - clampPercent(percent) / 100);
    startAutoScroll(target, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    Vec2 target = _innerContainer->getPosition();
    // Not inverted, since x = 0 already shows the left edge: with a minimum of -200, 25 percent
    // gives -50.
    target.x = minPosition().x * clampPercent(percent) / 100;
    startAutoScroll(target, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated)
{
    Vec2 lo = minPosition();
    startAutoScroll(Vec2(lo.x * clampPercent(percent.x) / 100, lo.y * (1 - clampPercent(percent.y) / 100)), time,
                    attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated) { scrollToPercentVertical(0, time, attenuated); }
void ScrollView::scrollToBottom(float time, bool attenuated) { scrollToPercentVertical(100, time, attenuated); }
void ScrollView::scrollToLeft(float time, bool attenuated) { scrollToPercentHorizontal(0, time, attenuated); }
void ScrollView::scrollToRight(float time, bool attenuated) { scrollToPercentHorizontal(100, time, attenuated); }
void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }
void ScrollView::jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) { scrollToPercentBothDirection(percent, 0, false); }

float ScrollView::getScrolledPercentVertical() const
{
    float lo = minPosition().y;
    // Nothing to scroll on this axis; returning here also avoids dividing by zero below.
    if (lo >= 0)
        return 0;
    // At y = -150 with a minimum of -200 this gives (1 - 0.75) * 100 = 25. The clamp hides an
    // overshoot during a bounce.
    return clampPercent((1 - _innerContainer->getPositionY() / lo) * 100);
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float lo = minPosition().x;
    if (lo >= 0)
        return 0;
    return clampPercent(_innerContainer->getPositionX() / lo * 100);
}

// --- children ---

void ScrollView::addChild(Node* child) { _innerContainer->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _innerContainer->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // The container itself hangs directly on the view, so it and anything else not inside the
    // container goes to the base class.
    if (child && child->getParent() == _innerContainer)
        _innerContainer->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { _innerContainer->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _innerContainer->removeAllChildrenWithCleanup(cleanup); }

// --- touches ---

bool ScrollView::isFollowingTouch(const Touch* touch) const { return touch && touch == _trackedTouch; }

bool ScrollView::isTouchTakenOver(const Touch* touch) const
{
    if (touch && touch == _trackedTouch && _dragging)
        return true;
    return Widget::isTouchTakenOver(touch);
}

// Also drops the recorded moves, so a release has to read them before calling this. Harmless when
// no touch is followed.
void ScrollView::forgetTrackedTouch()
{
    if (_trackedTouch)
        _trackedTouch->release();
    _trackedTouch = nullptr;
    _dragging = false;
    _moveSamples.clear();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    // A followed touch whose end never reached us (its item went away
    // mid-touch) is over once only we hold it.
    if (_trackedTouch && _trackedTouch->getReferenceCount() == 1)
        forgetTrackedTouch();
    if (_trackedTouch)
        return false;  // one finger drags at a time
    // A touch the base class refuses changes nothing here, so a scroll under way keeps running.
    if (!Widget::onTouchBegan(touch, event))
        return false;
    handlePressLogic(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Handled here, the view's own handlers tell the widgets around it; a
    // touch this view does not follow goes on up untouched.
    if (!handleInterceptedTouch(type, touch, _trackedTouch))
        Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::handlePressLogic(Touch* touch)
{
    // The container halts under the finger. If that catches it past an edge in mid-bounce, the
    // release sends it back even when the finger never moved.
    stopAutoScroll();
    forgetTrackedTouch();
    _trackedTouch = touch;
    _trackedTouch->retain();
    _touchStart = touch->getLocation();
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    if (touch != _trackedTouch)
        return;
    Vec2 fromStart = touch->getLocation() - _touchStart;
    // Measured from where the touch began, and only on axes that scroll. Once set, the flag stays
    // until the touch is forgotten, even if the finger returns to its start. The container itself
    // follows from the first movement, before the threshold is reached.
    if ((canScrollX() && std::fabs(fromStart.x) > getDragThreshold()) ||
        (canScrollY() && std::fabs(fromStart.y) > getDragThreshold()))
        _dragging = true;

    Vec2 delta = touch->getDelta();
    if (!canScrollX())
        delta.x = 0;
    if (!canScrollY())
        delta.y = 0;
    if (delta == Vec2())
        return;
    Vec2 position = _innerContainer->getPosition();
    Vec2 target = position + delta;
    if (_bounceEnabled) {
        // Past an edge the container follows the finger at half speed.
        Vec2 clamped = clampPosition(target);
        // From x = -4, a move of 10 would reach 6, past the edge at 0, so the container goes to -4
        // + 5 = 1. The way back is halved too while the target is still outside.
        if (clamped.x != target.x)
            target.x = position.x + delta.x * 0.5f;
        if (clamped.y != target.y)
            target.y = position.y + delta.y * 0.5f;
    } else {
        target = clampPosition(target);
    }
    // Records what the container was asked to move, not what the finger did, so pushing against a
    // hard edge builds up no flick speed.
    _moveSamples.push_back({Director::getInstance()->getTotalFrames(), target - position});
    moveInnerTo(target);
}

void ScrollView::handleReleaseLogic(Touch* touch)
{
    if (touch != _trackedTouch)
        return;
    // The flick speed: what the finger moved over the last few frames.
    uint64_t now = Director::getInstance()->getTotalFrames();
    Vec2 moved;
    for (const MoveSample& s : _moveSamples)
        if (now - s.frame < kFlickFrames)
            moved += s.delta;
    // Must follow the sum above, because it clears the samples.
    forgetTrackedTouch();

    Vec2 position = _innerContainer->getPosition();
    Vec2 clamped = clampPosition(position);
    // Coming back into range takes precedence over a glide.
    if (clamped != position) {
        startAutoScroll(clamped, kBounceBackTime, true);
        return;
    }
    float interval = Director::getInstance()->getAnimationInterval();
    // The sum is spread over the whole window, even if the finger moved in only one of its frames:
    // 30 points at 1/60 s per frame give 30 / 0.05 = 600 points per second. A finger that rests
    // for three frames before lifting gives 0.
    Vec2 velocity = moved / (interval * kFlickFrames);
    if (_inertiaEnabled && velocity.length() > kGlideStartSpeed) {
        _gliding = true;
        _glideVelocity = velocity;
    }
}

void ScrollView::update(float dt)
{
    Widget::update(dt);
    if (_autoScrolling) {
        _autoElapsed += dt;
        // Summed frame steps fall a hair short of a whole duration.
        float t = _autoElapsed + 1e-4 >= _autoDuration ? 1.0f : static_cast<float>(_autoElapsed / _autoDuration);
        // The attenuated curve starts fast and flattens out: halfway through the time, 1 - 0.5
        // cubed = 0.875 of the way is done.
        float f = _autoAttenuated ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
        // The last step uses the target itself, so rounding cannot leave the container slightly
        // off.
        moveInnerTo(t >= 1 ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * f);
        if (t >= 1) {
            // Cleared before the event, so a listener can start the next scroll from it.
            _autoScrolling = false;
            sendScrollEvent(EventType::AUTOSCROLL_ENDED);
        }
        return;
    }
    if (_gliding) {
        Vec2 position = _innerContainer->getPosition() + _glideVelocity * dt;
        // Raising to the elapsed sixtieths makes the slowdown independent of the frame rate: 0.92
        // after 1/60 s, 0.92 squared after 1/30 s.
        _glideVelocity *= std::pow(kGlideKeepPerFrame, dt * 60.0f);
        Vec2 clamped = clampPosition(position);
        // An edge reached on one axis ends the glide on both.
        if (clamped != position) {
            // At an edge: stop there, or overshoot a little and spring back.
            _gliding = false;
            if (_bounceEnabled) {
                moveInnerTo(position);
                // AUTOSCROLL_ENDED follows when this bounce back finishes, not here.
                startAutoScroll(clamped, kBounceBackTime, true);
            } else {
                moveInnerTo(clamped);
                sendScrollEvent(EventType::AUTOSCROLL_ENDED);
            }
            return;
        }
        moveInnerTo(position);
        // A glide starting at 600 points per second drops below 10 after 50 steps of 1/60 s.
        if (_glideVelocity.length() < kGlideStopSpeed) {
            _gliding = false;
            sendScrollEvent(EventType::AUTOSCROLL_ENDED);
        }
    }
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                       const Color3B& parentColor)
{
    if (!_visible)
        return;
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    // The view's own rectangle is the stencil: every covered pixel counts.
    AffineTransform transform = parentTransform.concat(getNodeToParentAffineTransform());
    renderer->beginStencil(1.0f);
    renderer->drawSolidRect(transform, _contentSize, Color4B::WHITE);
    renderer->endStencil();
    // The children have to be drawn between endStencil and popClip; a clip left in place would
    // also cut whatever is drawn after this view.
    Widget::visit(renderer, parentTransform, parentOpacity, parentColor);
    renderer->popClip();
}

}  // namespace kiln::ui
