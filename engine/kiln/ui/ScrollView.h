#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "kiln/ui/Widget.h"

namespace kiln::ui {

// A window onto a larger inner container that the finger drags. The view's
// content size is the window; the inner container (anchored at its lower-left
// corner) is at least that big and moves inside it. Children added to the
// view go into the inner container.
//
// Positions: the inner container's x runs from 0 (left edge shown) to
// view width - inner width (right edge shown); its y from view height - inner
// height (top shown) to 0 (bottom shown). Vertical percentages count from the
// top (0) to the bottom (100), horizontal ones from the left (0) to the right
// (100). A new inner size shows the top-left corner.
//
// Touches: the view claims touches inside itself and does not swallow them,
// so items in it (drawn above it, so asked first) get their touches and their
// ended handlers before the view's release handling. A widget inside that
// swallows its touch passes it up to the view, which handles it just the same.
// Once a touch has dragged more than getDragThreshold() points along a scroll
// direction, the view has taken it over: a button under it ends with CANCELED.
//
// Every frame-driven motion (attenuated scrolls, the glide after a flick, the
// bounce back) advances by the frame's time step, so runs are repeatable.
class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING, AUTOSCROLL_ENDED };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    KILN_CREATE_FUNC(ScrollView)
    bool init() override;
    ~ScrollView() override;

    // --- shape ---
    void setContentSize(const Size& size) override;
    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Widget* getInnerContainer() const { return _innerContainer; }
    // Grown to the view's size where smaller.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped to the scroll range (unless bouncing is on).
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // --- behaviour ---
    // With bouncing, a drag may pull the container past its edges (at half the
    // finger's speed) and it springs back on release; without, it stops at them.
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    // The glide after a flick.
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }
    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const override { return _clippingEnabled; }
    // Kept for callers; the view draws no bar.
    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void addEventListener(const ScrollCallback& callback) { _scrollCallback = callback; }
    static constexpr float getDragThreshold() { return 10.0f; }

    // --- scrolling by code ---
    // Over `time` seconds (at once when time <= 0); attenuated scrolls slow
    // down towards the end, the others move evenly.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Where the container is, in the percentages above.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // An attenuated scroll, a glide or a bounce back is under way.
    bool isAutoScrolling() const { return _autoScrolling || _gliding; }
    void stopAutoScroll();

    // --- children go into the inner container ---
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // --- touch handling, overridable ---
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // The view's share of each phase; the release runs inside both ended and
    // cancelled handling, after the widget events.
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool isTouchTakenOver(const Touch* touch) const override;
    // The touch being followed has dragged past the threshold.
    bool isDragging() const { return _dragging; }

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    ScrollView() = default;

    bool isFollowingTouch(const Touch* touch) const override;
    // The lowest x and y the container may take (the highest are 0).
    Vec2 minPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    bool canScrollX() const { return _direction == Direction::HORIZONTAL || _direction == Direction::BOTH; }
    bool canScrollY() const { return _direction == Direction::VERTICAL || _direction == Direction::BOTH; }
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void moveInnerTo(const Vec2& position);
    void forgetTrackedTouch();
    void sendScrollEvent(EventType type);

    Widget* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;
    bool _clippingEnabled = true;
    bool _scrollBarEnabled = true;
    ScrollCallback _scrollCallback;

    // The touch being followed (retained), where it began, whether it dragged.
    Touch* _trackedTouch = nullptr;
    Vec2 _touchStart;
    bool _dragging = false;
    // Finger moves of the last frames: frame number and movement applied.
    struct MoveSample {
        uint64_t frame;
        Vec2 delta;
    };
    std::vector<MoveSample> _moveSamples;

    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    float _autoDuration = 0;
    double _autoElapsed = 0;
    Vec2 _autoStart;
    Vec2 _autoTarget;

    bool _gliding = false;
    Vec2 _glideVelocity;  // points per second
};

}  // namespace kiln::ui
