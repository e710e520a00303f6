#pragma once
#include <functional>

#include "kiln/ui/PageView.h"

// A horizontal carousel: pages of one size (narrower than the view, so the
// neighbours show) side by side with the current page centred; each page's
// card (its first child) shrinks the further the page is from the centre;
// a swipe snaps to the nearest page or, in the default mode, jumps several
// pages according to how far it was dragged; the owner hears the new page
// index as soon as a page is chosen, not when the slide arrives.
//
// W is the view's width, P the page width (pageSize, or the view's size
// when pageSize is (0, 0)), R = ((W - P) / 2 + pageOffset.x, pageOffset.y)
// the rest position of the centred page. pageOffset moves the layout and the
// release's rest position only: the card scale, the slide distance and the
// drag clamps measure from (W - P) / 2. The release rules without
// multiPageFling compare the page's own x with multiples of P / 2 and, on the
// second rule, wrap from the last page to page 0. A drag clamped at an end
// does not rescale the cards. With P = 0 the cards are not rescaled and a
// release does nothing.
class FlowPageView : public kiln::ui::PageView {
public:
    KILN_CREATE_FUNC(FlowPageView)

    void update(float dt) override;
    bool init() override;
    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;
    void doLayout() override;
    bool scrollPages(kiln::Vec2 offset) override;
    void handleReleaseLogic(kiln::Touch* touch) override;
    virtual void updateAllPagesSize();
    virtual void updateAllPagesPosition();

    // Chooses a page and slides it to the centre in 0.2 s, or in `time`
    // seconds (at once in the next step when time is 0 or less). An index
    // outside the pages is ignored.
    void scrollToPage(long index);
    void scrollToPageAnimation(int index, float time);
    // Rescales the cards from the pages' positions.
    void refresh();
    // One auto-scroll step.
    void autoScroll(float dt);

    std::function<void(int)> pageChangedCallback;
    kiln::Vec2 pageOffset;
    kiln::Size pageSize;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    // The current touch moved the pages more than 3 points in one step.
    bool isMoved = false;
    bool multiPageFling = true;

protected:
    FlowPageView() = default;
    float pageWidth() const { return pageSize.width; }
    // (W - P) / 2.
    float centreX() const;
    void startSlide(long index, float time);
};
