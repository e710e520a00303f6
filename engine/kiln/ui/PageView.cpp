/*
 * Lays pages in a row, one view width apart, and slides the row by finger or by a timed glide.
 * Adding a page or resizing only marks the layout dirty; doLayout, run from a timer, places the
 * pages and sets the boundary pages that scrollPages needs. One followed touch drags the row, its
 * end picks the nearest page, and scrollToPage sets up the glide that update carries out before
 * listeners are told of the turn.
 */
#include "kiln/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/Log.h"
#include "kiln/event/Touch.h"

namespace kiln::ui {

namespace {

constexpr float kSnapTime = 0.2f;
const char* const kLayoutTimer = "kiln.pageview.layout";

}  // namespace

bool PageView::init()
{
    if (!Widget::init())
        return false;
    _touchEnabled = true;
    setSwallowTouches(false);
    return true;
}

PageView::~PageView()
{
    if (_trackedTouch)
        _trackedTouch->release();
    for (Widget* page : _pages)
        page->release();
}

void PageView::onEnter()
{
    Widget::onEnter();
    // Here rather than in init: leaving the stage with clean-up drops timers.
    schedule([this](float) { doLayout(); }, kLayoutTimer);
    scheduleUpdate();
}

void PageView::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    // The row's outer edges are held to these limits, in the view's own coordinates.
    _leftBoundaryLimit = 0;
    _rightBoundaryLimit = size.width;
    _doLayoutDirty = true;
}

// --- pages ---

void PageView::addPage(Widget* page)
{
    if (!page || std::find(_pages.begin(), _pages.end(), page) != _pages.end() || page->getParent()) {
        log("PageView: a missing page, or one that has a parent already, is not added");
        return;
    }
    // The view's own reference, beside the child list's: it keeps the pointer in _pages valid if
    // the page is removed as a child. The destructor gives it back.
    page->retain();
    _pages.push_back(page);
    addChild(page);
    _doLayoutDirty = true;
}

Widget* PageView::getPage(long index) const
{
    if (index < 0 || index >= static_cast<long>(_pages.size()))
        return nullptr;
    return _pages[static_cast<size_t>(index)];
}

void PageView::updateBoundaryPages()
{
    _leftBoundaryChild = _pages.empty() ? nullptr : _pages.front();
    _rightBoundaryChild = _pages.empty() ? nullptr : _pages.back();
}

float PageView::getLeftBoundary() const
{
    if (!_leftBoundaryChild)
        return 0;
    const Widget* page = _leftBoundaryChild;
    // The anchor is taken out to get the true edge: x 100, anchor 0.5 and width 480 give a left
    // edge of -140.
    return page->getPositionX() - page->getAnchorPoint().x * page->getContentSize().width;
}

float PageView::getRightBoundary() const
{
    if (!_rightBoundaryChild)
        return 0;
    const Widget* page = _rightBoundaryChild;
    return page->getPositionX() + (1 - page->getAnchorPoint().x) * page->getContentSize().width;
}

void PageView::movePages(Vec2 offset)
{
    for (Widget* page : _pages)
        page->setPosition(page->getPosition() + offset);
}

void PageView::pageTurningEvent()
{
    // A listener may drop the view or add listeners.
    std::vector<PageViewCallback> callbacks = _eventCallbacks;
    retain();
    for (const PageViewCallback& callback : callbacks)
        if (callback)
            callback(this, EventType::TURNING);
    // This may destroy the view, so no member may be used after it.
    release();
}

void PageView::doLayout()
{
    if (!_doLayoutDirty)
        return;
    const float width = _contentSize.width;
    // The current page lands at x 0: with width 480 and index 1, pages 0 to 2 go to -480, 0 and
    // 480. The cast keeps the subtraction signed, as pages before the current one need a negative
    // offset.
    for (size_t i = 0; i < _pages.size(); ++i)
        _pages[i]->setPosition(Vec2((static_cast<long>(i) - _curPageIdx) * width, 0));
    updateBoundaryPages();
    _doLayoutDirty = false;
}

bool PageView::scrollPages(Vec2 offset)
{
    // The boundary pages are unset until the first doLayout, so nothing scrolls before it.
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild)
        return false;
    // A move past the end is cut to land on the limit, and false tells that the edge was reached.
    // With the limit at 480 and the right edge at 500, an offset of -30 moves the row only -20.
    if (offset.x < 0 && getRightBoundary() + offset.x < _rightBoundaryLimit) {
        movePages(Vec2(_rightBoundaryLimit - getRightBoundary(), 0));
        return false;
    }
    if (offset.x > 0 && getLeftBoundary() + offset.x > _leftBoundaryLimit) {
        movePages(Vec2(_leftBoundaryLimit - getLeftBoundary(), 0));
        return false;
    }
    movePages(Vec2(offset.x, 0));
    return true;
}

void PageView::scrollToPage(long index)
{
    Widget* page = getPage(index);
    if (!page)
        return;
    // The index changes when the glide starts, while listeners hear of it only at the end.
    _curPageIdx = index;
    _autoScrollDistance = -page->getPositionX();
    // The speed follows the distance, so each glide takes 0.2 seconds: 480 units run at 2400 per
    // second. A page already in place gives distance and speed 0; the next update ends that glide
    // and still sends TURNING.
    _autoScrollSpeed = std::fabs(_autoScrollDistance) / kSnapTime;
    _autoScrollDirection = _autoScrollDistance > 0 ? AutoScrollDirection::RIGHT : AutoScrollDirection::LEFT;
    _isAutoScrolling = true;
}

void PageView::handleReleaseLogic(Touch*)
{
    Widget* page = getPage(_curPageIdx);
    const float width = _contentSize.width;
    if (!page || width <= 0)
        return;
    // Rounds to the nearest page: at width 480, a page dragged to x -300 gives 0.625, so one step
    // on; at -200 it gives 0.42 and glides back. The result is then held between the first and
    // last page.
    long steps = std::lround(-page->getPositionX() / width);
    long last = static_cast<long>(_pages.size()) - 1;
    scrollToPage(std::min(last, std::max(0L, _curPageIdx + steps)));
}

void PageView::update(float dt)
{
    Widget::update(dt);
    if (!_isAutoScrolling)
        return;
    const float step = _autoScrollSpeed * dt;
    // The last step moves just what is left, so the page does not overshoot.
    if (std::fabs(_autoScrollDistance) <= step) {
        scrollPages(Vec2(_autoScrollDistance, 0));
        _autoScrollDistance = 0;
        _isAutoScrolling = false;
        // Called after the glide is cleared, so a listener may start a new one with scrollToPage.
        // The view may be gone on return, so nothing may follow.
        pageTurningEvent();
        return;
    }
    const float move = _autoScrollDirection == AutoScrollDirection::RIGHT ? step : -step;
    scrollPages(Vec2(move, 0));
    _autoScrollDistance -= move;
}

// --- touches ---

bool PageView::isFollowingTouch(const Touch* touch) const { return touch && touch == _trackedTouch; }

bool PageView::isTouchTakenOver(const Touch* touch) const
{
    // Once the drag threshold is passed, the followed touch counts as taken over, whatever the
    // base would say.
    if (touch && touch == _trackedTouch && _dragging)
        return true;
    return Widget::isTouchTakenOver(touch);
}

void PageView::forgetTrackedTouch()
{
    if (_trackedTouch)
        _trackedTouch->release();
    _trackedTouch = nullptr;
    _dragging = false;
}

bool PageView::onTouchBegan(Touch* touch, Event* event)
{
    // A followed touch whose end never came (its page went away mid-touch)
    // is over once only this view holds it.
    if (_trackedTouch && _trackedTouch->getReferenceCount() == 1)
        forgetTrackedTouch();
    // One finger at a time: a second touch is refused while the first is followed.
    if (_trackedTouch)
        return false;
    if (!Widget::onTouchBegan(touch, event))
        return false;
    _trackedTouch = touch;
    // Keeps the touch alive for the pointer comparisons, and is the one reference the count test
    // above expects to be left.
    _trackedTouch->retain();
    _touchStart = touch->getLocation();
    _dragging = false;
    return true;
}

void PageView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    if (touch != _trackedTouch)
        return;
    // Stays set even if the finger comes back near its start. The pages follow from the first
    // move, without waiting for the threshold.
    if (std::fabs(touch->getLocation().x - _touchStart.x) > getDragThreshold())
        _dragging = true;
    const float dx = touch->getDelta().x;
    _touchMoveDirection = dx < 0 ? TouchDirection::LEFT : TouchDirection::RIGHT;
    scrollPages(Vec2(dx, 0));
}

void PageView::onTouchEnded(Touch* touch, Event* event)
{
    // Runs while the touch is still followed, so isTouchTakenOver can still report the drag to the
    // base handler.
    Widget::onTouchEnded(touch, event);
    if (touch != _trackedTouch)
        return;
    forgetTrackedTouch();
    handleReleaseLogic(touch);
}

void PageView::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    if (touch != _trackedTouch)
        return;
    forgetTrackedTouch();
    // A cancelled touch snaps too, or the row could stay between two pages.
    handleReleaseLogic(touch);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!handleInterceptedTouch(type, touch, _trackedTouch))
        Widget::interceptTouchEvent(type, sender, touch);
}

}  // namespace kiln::ui
