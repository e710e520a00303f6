/*
 * Watches each touch on its way to ui::ScrollView, telling touchPhaseCallback its phase and
 * measuring the finger's distance from touchStart. The scrolled flag is shared by the handlers:
 * onTouchBegan clears it, onTouchMoved can only set it, and handleReleaseLogic clears it again.
 */
#include "Depends/Extension/ExpandScrollView.h"

#include <cmath>
#include <new>

#include "kiln/event/Touch.h"

using namespace kiln;

namespace {

// How far (points) a finger must travel along the view for a scroll.
constexpr float kScrollDistance = 15.0f;

}  // namespace

ExpandScrollView* ExpandScrollView::create()
{
    ExpandScrollView* view = new (std::nothrow) ExpandScrollView();
    if (view && view->init()) {
        view->autorelease();
        return view;
    }
    if (view)
        view->release();
    return nullptr;
}

bool ExpandScrollView::init() { return ui::ScrollView::init(); }

void ExpandScrollView::tell(int phase)
{
    if (touchPhaseCallback)
        touchPhaseCallback(this, phase);
}

bool ExpandScrollView::onTouchBegan(Touch* touch, Event* event)
{
    scrolled = false;
    tell(kPhaseBegan);
    touchStart = touch->getLocation();
    return ui::ScrollView::onTouchBegan(touch, event);
}

void ExpandScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Vec2 d = touch->getLocation() - touchStart;
    bool far = false;
    // Only travel along the scroll direction counts: in a vertical view a travel of 40, 10 is no
    // scroll, while 0, 16 is one. Exactly 15 is not enough.
    switch (getDirection()) {
    case Direction::VERTICAL:
        far = std::fabs(d.y) > kScrollDistance;
        break;
    case Direction::HORIZONTAL:
        far = std::fabs(d.x) > kScrollDistance;
        break;
    case Direction::BOTH:
        far = std::fabs(d.x) > kScrollDistance || std::fabs(d.y) > kScrollDistance;
        break;
    case Direction::NONE:
        break;
    }
    if (far)
        scrolled = true;  // stays for the rest of the touch
    tell(kPhaseMoved);
    ui::ScrollView::onTouchMoved(touch, event);
}

void ExpandScrollView::onTouchEnded(Touch* touch, Event* event)
{
    // Told before the base class handles the end, so the callback can still read this touch's
    // isScrolled().
    tell(kPhaseEnded);
    ui::ScrollView::onTouchEnded(touch, event);
}

void ExpandScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    tell(kPhaseEnded);
    ui::ScrollView::onTouchCancelled(touch, event);
}

void ExpandScrollView::handleReleaseLogic(Touch* touch)
{
    // Cleared even when releaseEnabled is false, which holds back only the base class's release
    // logic.
    scrolled = false;
    if (releaseEnabled)
        ui::ScrollView::handleReleaseLogic(touch);
}
