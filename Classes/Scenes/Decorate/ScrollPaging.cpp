/*
 * Reads a scroll view's place as a whole percent and moves it a page at a time. released picks out
 * the button, getPercent gives the value that previous and next take as `now`, and their result is
 * what scrollTo expects. No state is kept between calls.
 */
#include "Scenes/Decorate/ScrollPaging.h"

#include <algorithm>

#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/ui/ScrollView.h"

using namespace kiln;

namespace {

constexpr float kHorizontalStep = 10.0f;
constexpr float kScrollTime = 1.0f;
constexpr float kRestTime = 0.5f;

float step(const ui::ScrollView* view, bool horizontal)
{
    if (horizontal)
        return kHorizontalStep;
    const float inner = view->getInnerContainerSize().height;
    // A view 400 high over a container of 1600 steps by 25; an empty container gives 0, not a
    // division by zero.
    return inner > 0 ? view->getContentSize().height * 100 / inner : 0;
}

}  // namespace

int ScrollPaging::getPercent(const ui::ScrollView* view, bool horizontal)
{
    const Size& size = view->getContentSize();
    const Size& inner = view->getInnerContainerSize();
    const Vec2& at = view->getInnerContainerPosition();
    if (horizontal)
        return inner.width > 0 ? static_cast<int>((size.width - at.x) * 100 / inner.width) : 0;
    if (inner.height <= size.height)
        return 0;  // nothing to scroll
    // With a view of 400 and a container of 1000, a container y of -600 gives 0, -150 gives 75 and
    // 0 gives 100.
    return static_cast<int>(100 - (-at.y * 100) / (inner.height - size.height));
}

int ScrollPaging::previous(const ui::ScrollView* view, bool horizontal, int now)
{
    return std::max(0, static_cast<int>(static_cast<float>(now) - step(view, horizontal)));
}

int ScrollPaging::next(const ui::ScrollView* view, bool horizontal, int now)
{
    // The fraction is dropped before the limit applies: 50 plus 33.3 lands on 83, and 90 plus 25
    // on 100.
    return std::min(100, static_cast<int>(static_cast<float>(now) + step(view, horizontal)));
}

void ScrollPaging::scrollTo(ui::ScrollView* view, bool horizontal, int percent)
{
    if (horizontal)
        view->scrollToPercentHorizontal(static_cast<float>(percent), kScrollTime, true);
    else
        view->scrollToPercentVertical(static_cast<float>(percent), kScrollTime, true);
}

ui::Widget* ScrollPaging::released(Ref* sender, ui::Widget::TouchEventType type)
{
    if (type != ui::Widget::TouchEventType::ENDED)
        return nullptr;
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button)
        return nullptr;
    button->setEnabled(false);
    // The action runs on the button itself, so it does not outlast it.
    button->runAction(
        Sequence::create(DelayTime::create(kRestTime), CallFunc::create([button] { button->setEnabled(true); })));
    return button;
}
