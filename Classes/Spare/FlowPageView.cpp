/*
 * Keeps a row of pages placed relative to _curPageIdx and moves it by drags and timed slides. A
 * layout pass sets positions, sizes and boundaries, then scales the cards from those positions. A
 * release only chooses a page: startSlide makes it current, stores the distance and speed and
 * tells the owner, while the pages stay where they are. Then update runs autoScroll step by step,
 * through the same scrollPages that takes drags, until the stored distance is used up.
 */
#include "Spare/FlowPageView.h"

#include <cmath>
#include <limits>

using namespace kiln;
using kiln::ui::Widget;

namespace {

constexpr float kSlideTime = 0.2f;
// Points in a single scrollPages call, not summed: a slow drag of 2 points a step leaves isMoved
// false.
constexpr float kMoveThreshold = 3.0f;

}  // namespace

bool FlowPageView::init() { return PageView::init(); }

float FlowPageView::centreX() const { return (_contentSize.width - pageWidth()) / 2; }

bool FlowPageView::onTouchBegan(Touch* touch, Event* event)
{
    isMoved = false;
    return PageView::onTouchBegan(touch, event);
}

void FlowPageView::update(float dt)
{
    if (_isAutoScrolling)
        autoScroll(dt);
}

// --- layout ---

void FlowPageView::doLayout()
{
    if (!_doLayoutDirty)
        return;
    // The view's size is stored in pageSize, so a later resize of the view does not change the
    // pages unless the owner sets pageSize again.
    if (pageSize.width == 0 && pageSize.height == 0)
        pageSize = _contentSize;
    updateAllPagesPosition();
    updateAllPagesSize();
    updateBoundaryPages();
    // Reads the positions set above, so it has to follow them.
    refresh();
    _doLayoutDirty = false;
}

void FlowPageView::updateAllPagesPosition()
{
    if (_pages.empty()) {
        _curPageIdx = 0;
        return;
    }
    const long last = static_cast<long>(_pages.size()) - 1;
    // After pages were removed the index may point past the end: with index 4 and three pages left
    // it becomes 2.
    if (_curPageIdx > last)
        _curPageIdx = last;
    const float width = pageWidth();
    // With a view 600 wide, pages 400 wide and page 2 current, pages 1, 2 and 3 stand at x -300,
    // 100 and 500 before pageOffset. The cast to long lets pages before the current one get a
    // negative distance.
    for (size_t i = 0; i < _pages.size(); ++i)
        _pages[i]->setPosition(
            Vec2((static_cast<long>(i) - _curPageIdx) * width + centreX() + pageOffset.x, pageOffset.y));
}

void FlowPageView::updateAllPagesSize()
{
    for (Widget* page : _pages)
        page->setContentSize(pageSize);
}

void FlowPageView::refresh()
{
    const double width = pageWidth();
    // No page width: nothing to measure a distance against.
    if (width <= 0)
        return;
    for (Widget* page : _pages) {
        // The card is the first child, and front() on an empty list is undefined.
        if (page->getChildren().empty())
            continue;
        const double d = std::fabs(static_cast<double>(page->getPositionX()) - centreX());
        // Falls evenly from maxScale at the centre to minScale one page width away, and stays
        // there beyond. With scales 0.8 to 1.0 and width 400, a page 100 points off gets 0.95.
        double scale = minScale;
        if (d <= width)
            scale = maxScale - d / width * (static_cast<double>(maxScale) - minScale);
        page->getChildren().front()->setScale(static_cast<float>(scale));
    }
}

// --- dragging ---

bool FlowPageView::scrollPages(Vec2 offset)
{
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild)
        return false;
    // Steps of a slide come through here too, so they can set the flag as well as a drag.
    if (std::fabs(offset.x) > kMoveThreshold)
        isMoved = true;
    const float centre = centreX();
    // At an end only the distance left is moved, so the boundary stops `centre` points inside the
    // limit, which leaves the end page room to reach the middle. False tells the caller that the
    // row was clamped.
    if (_touchMoveDirection == TouchDirection::LEFT && getRightBoundary() + centre + offset.x <= _rightBoundaryLimit) {
        movePages(Vec2(_rightBoundaryLimit - getRightBoundary() - centre, offset.y));
        return false;
    }
    if (_touchMoveDirection == TouchDirection::RIGHT && getLeftBoundary() - centre + offset.x >= _leftBoundaryLimit) {
        movePages(Vec2(_leftBoundaryLimit - getLeftBoundary() + centre, offset.y));
        return false;
    }
    movePages(offset);
    refresh();
    return true;
}

void FlowPageView::handleReleaseLogic(Touch*)
{
    Widget* page = getPage(_curPageIdx);
    const float width = pageWidth();
    if (!page || width <= 0)
        return;
    const float x = page->getPositionX();
    const long last = static_cast<long>(_pages.size()) - 1;
    if (multiPageFling) {
        // How far the page was dragged from rest, rounded to whole pages but at least one. With
        // width 400, d = 100 gives 300 / 400 = 0, raised to 1, and d = 700 gives 900 / 400 = 2. A
        // positive d leads to lower indexes, and within 10 points the page slides back.
        const float d = x - (centreX() + pageOffset.x);
        if (d > 10) {
            const long n = std::max(1L, static_cast<long>((width / 2 + d) / width));
            scrollToPage(_curPageIdx - n <= 0 ? 0 : _curPageIdx - n);
        } else if (d < -10) {
            const long n = std::max(1L, static_cast<long>(std::fabs(d - width / 2) / width));
            if (_curPageIdx == last)
                scrollToPage(last);
            else
                scrollToPage(_curPageIdx + n >= last ? last : _curPageIdx + n);
        } else {
            scrollToPage(_curPageIdx);
        }
        return;
    }
    // The order of the tests matters, as an x that passes the first also passes the second. With
    // width 400 on the last page, x = -250 stays on the last page, while x = 50 goes to page 0.
    const float half = width / 2;
    if (x <= -half - 20)
        scrollToPage(_curPageIdx < last ? _curPageIdx + 1 : last);
    else if (x <= 0.5f * half)
        scrollToPage(_curPageIdx < last ? _curPageIdx + 1 : 0);
    else if (x >= 1.5f * half)
        scrollToPage(_curPageIdx > 0 ? _curPageIdx - 1 : 0);
    else
        scrollToPage(_curPageIdx);
}

// --- choosing a page and sliding to it ---

void FlowPageView::scrollToPage(long index) { startSlide(index, kSlideTime); }

void FlowPageView::scrollToPageAnimation(int index, float time) { startSlide(index, time); }

void FlowPageView::startSlide(long index, float time)
{
    Widget* page = getPage(index);
    if (!page)
        return;
    // Set only once the page is known to exist, so a bad index leaves a running slide and the
    // current page untouched.
    _curPageIdx = index;
    // Measured from where the page is now, so a call during a slide simply replaces it from the
    // present position.
    _autoScrollDistance = centreX() - page->getPositionX();
    // No time: the whole distance in the first step (a zero distance over a
    // zero time is no number, and a negative time would slide away).
    _autoScrollSpeed = time > 0 ? std::fabs(_autoScrollDistance) / time : std::numeric_limits<float>::infinity();
    // A distance of 0 counts as LEFT, and autoScroll ends it in its first step.
    _autoScrollDirection = _autoScrollDistance > 0 ? AutoScrollDirection::RIGHT : AutoScrollDirection::LEFT;
    _isAutoScrolling = true;
    // Called last, with the slide fully set up, so a callback that chooses another page replaces
    // this slide. It is also called when the chosen page is already the current one.
    if (pageChangedCallback)
        pageChangedCallback(static_cast<int>(index));
}

void FlowPageView::autoScroll(float dt)
{
    // An instant slide covers everything in its one step, whatever the time.
    const float s = std::isinf(_autoScrollSpeed) ? _autoScrollSpeed : _autoScrollSpeed * dt;
    bool ended = false;
    if (_autoScrollDirection == AutoScrollDirection::RIGHT) {
        // The last step is cut to the distance left, so the slide asks for no more than the whole
        // way. With 300 points left and steps of 200, it moves 200 and then 100.
        if (_autoScrollDistance - s <= 0) {
            scrollPages(Vec2(_autoScrollDistance, 0));
            ended = true;
        } else {
            scrollPages(Vec2(s, 0));
            _autoScrollDistance -= s;
        }
    } else {
        if (_autoScrollDistance + s >= 0) {
            scrollPages(Vec2(_autoScrollDistance, 0));
            ended = true;
        } else {
            scrollPages(Vec2(-s, 0));
            _autoScrollDistance += s;
        }
    }
    if (ended) {
        // The slide is cleared before the event, so one started from within pageTurningEvent is
        // not cancelled here.
        _autoScrollDistance = 0;
        _isAutoScrolling = false;
        pageTurningEvent();
    }
}
