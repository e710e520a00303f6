#pragma once
#include <functional>

#include "kiln/math/Vec2.h"
#include "kiln/ui/ScrollView.h"

// A scroll view that remembers whether the current touch has scrolled: more
// than 15 points from where it began along the view's direction (either
// axis for a view that scrolls both ways, never for one without a
// direction). Items inside ask isScrolled() from their own touch-ended
// handlers, which run before the view's release, so a drag through the list
// is not taken for a tap on an item. The flag is cleared when a touch
// begins and when the view has handled the release.
class ExpandScrollView : public kiln::ui::ScrollView {
public:
    // Phases told to the callback.
    enum { kPhaseBegan = 0, kPhaseMoved = 1, kPhaseEnded = 2 };
    using TouchPhaseCallback = std::function<void(ExpandScrollView*, int)>;

    static ExpandScrollView* create();
    bool init() override;

    bool isScrolled() const { return scrolled; }

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event) override;
    void handleReleaseLogic(kiln::Touch* touch) override;

    // Told 0 when a touch begins, 1 on every move, 2 when it ends or is
    // cancelled.
    TouchPhaseCallback touchPhaseCallback;

protected:
    ExpandScrollView() = default;
    void tell(int phase);

    bool scrolled = false;
    bool releaseEnabled = true;
    kiln::Vec2 touchStart;  // world space
};
