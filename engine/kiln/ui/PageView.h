#pragma once
#include <functional>
#include <vector>

#include "kiln/ui/Widget.h"

namespace kiln::ui {

// A row of pages the finger flicks through horizontally, built to be
// subclassed (docs/page-view.md lists the hooks and the state a subclass
// reads and sets).
//
// Pages are widgets with a content size, added in order; they become the
// view's children, and the view keeps a reference to each. Without a subclass the pages stand side by side at
// the view's width, the current one at x = 0; a drag moves them all but never
// past the ends (the first page's left edge stays at or left of the left
// limit, the last page's right edge at or right of the right limit); a
// release slides to the nearest page in 0.2 s; arriving there tells the
// listeners that the page turned.
//
// Touches, as the scroll view takes them: the view is touch-enabled from the
// start, claims a touch that begins inside it without swallowing it, and
// hears the touches a widget inside swallowed. Each move records its
// direction and calls scrollPages with its x delta; the end and a cancel call
// handleReleaseLogic. A touch dragged more than getDragThreshold() points
// sideways is taken over: a button under it ends with CANCELED.
//
// The layout runs once a frame while the view is on the stage: doLayout()
// is called every frame and lays out only while the layout-dirty flag is set
// (adding a page or resizing the view sets it).
class PageView : public Widget {
public:
    enum class EventType { TURNING };
    enum class TouchDirection { LEFT, RIGHT };
    enum class AutoScrollDirection { LEFT, RIGHT };
    using PageViewCallback = std::function<void(Ref* sender, EventType type)>;

    KILN_CREATE_FUNC(PageView)
    bool init() override;
    ~PageView() override;

    void setContentSize(const Size& size) override;

    // --- pages ---
    // A null page or one already in the view is refused.
    void addPage(Widget* page);
    const std::vector<Widget*>& getPages() const { return _pages; }
    long getCurrentPageIndex() const { return _curPageIdx; }
    // The page at the index, or none.
    Widget* getPage(long index) const;
    // Chooses a page and slides it to x = 0 in 0.2 s; an index outside the
    // pages is ignored.
    void scrollToPage(long index);

    // --- listeners of the page-turn notification ---
    void addEventListener(const PageViewCallback& callback) { _eventCallbacks.push_back(callback); }

    static constexpr float getDragThreshold() { return 10.0f; }

    // --- hooks ---
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool isTouchTakenOver(const Touch* touch) const override;

    // Called every frame; lays the pages out while the layout-dirty flag is
    // set and clears it.
    virtual void doLayout();
    // Moves the pages by the offset as a drag does; false when it moved them
    // other than asked (clamped at an end, or nothing to move).
    virtual bool scrollPages(Vec2 offset);
    // A touch was lifted or cancelled.
    virtual void handleReleaseLogic(Touch* touch);
    // Every frame while on the stage: the auto-scroll step.
    void update(float dt) override;
    void onEnter() override;

    // --- state a subclass reads ---
    bool isLayoutDirty() const { return _doLayoutDirty; }
    Widget* getLeftBoundaryChild() const { return _leftBoundaryChild; }
    Widget* getRightBoundaryChild() const { return _rightBoundaryChild; }
    // The left edge of the first page and the right edge of the last, in the
    // view's space (0 without pages).
    float getLeftBoundary() const;
    float getRightBoundary() const;
    float getLeftBoundaryLimit() const { return _leftBoundaryLimit; }
    float getRightBoundaryLimit() const { return _rightBoundaryLimit; }
    TouchDirection getTouchMoveDirection() const { return _touchMoveDirection; }
    bool isAutoScrolling() const { return _isAutoScrolling; }

protected:
    PageView() = default;

    // The first and last page again; an overridable step of the layout.
    virtual void updateBoundaryPages();
    // Moves every page by the offset.
    void movePages(Vec2 offset);
    // Sends the page-turn notification to every listener.
    void pageTurningEvent();
    bool isFollowingTouch(const Touch* touch) const override;
    void forgetTrackedTouch();

    std::vector<Widget*> _pages;  // children, in order, retained
    long _curPageIdx = 0;
    Widget* _leftBoundaryChild = nullptr;
    Widget* _rightBoundaryChild = nullptr;
    float _leftBoundaryLimit = 0;
    float _rightBoundaryLimit = 0;
    TouchDirection _touchMoveDirection = TouchDirection::LEFT;
    bool _doLayoutDirty = true;

    // The auto-scroll: whether it runs, the distance still to go (positive
    // rightward), points per second, and the direction.
    bool _isAutoScrolling = false;
    float _autoScrollDistance = 0;
    float _autoScrollSpeed = 0;
    AutoScrollDirection _autoScrollDirection = AutoScrollDirection::LEFT;

    std::vector<PageViewCallback> _eventCallbacks;

    Touch* _trackedTouch = nullptr;  // retained
    Vec2 _touchStart;
    bool _dragging = false;
};

}  // namespace kiln::ui
