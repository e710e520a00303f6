#pragma once

#include "kiln/ui/Widget.h"

namespace kiln {
class Ref;
namespace ui {
class ScrollView;
}
}  // namespace kiln

// The page steps both decorating bars offer to up and down buttons, in
// whole percent.
//
// Where a bar is: horizontally (view width - container x) x 100 / container
// width; vertically 100 - (-container y) x 100 / (container height - view
// height), 0 when the container is no taller than the view. A step is 10 %
// horizontally and the view's share of the container vertically, kept
// within 0 to 100, and scrolled to over 1.0 s, slowing down at the end.
class ScrollPaging {
public:
    static int getPercent(const kiln::ui::ScrollView* view, bool horizontal);
    // Where one step back (or forward) from `now` lands.
    static int previous(const kiln::ui::ScrollView* view, bool horizontal, int now);
    static int next(const kiln::ui::ScrollView* view, bool horizontal, int now);
    static void scrollTo(kiln::ui::ScrollView* view, bool horizontal, int percent);
    // The paging button a touch was released on, now resting for 0.5 s;
    // none for any other touch event.
    static kiln::ui::Widget* released(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
};
