/*
 * Shows a scrolling row or column of category buttons built from config records, and reports the
 * chosen one through selectCallback. loadType copies the records and makes the buttons, each
 * tagged with its record's index; that tag leads from a tap or a selectBtn call back to the
 * record. selectedButton links the calls: it is cleared on every load, set by a selection, and
 * read for the lift animation and the world position. Paging is left to ScrollPaging, with the
 * direction passed along.
 */
#include "Scenes/Decorate/DecTypeScrollView.h"

#include <new>

#include "Depends/Extension/ExpandScrollView.h"
#include "GameDefine.h"
#include "Scenes/Decorate/ScrollPaging.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/EaseBounceOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::Widget;

namespace {

// A selected button rises by this much and sinks by the same amount when another is tapped.
constexpr float kLift = 20.0f;
constexpr float kLiftTime = 0.5f;
// Rows of more than this many records start 90 points in.
constexpr size_t kIndentAbove = 4;
constexpr float kIndent = 90.0f;
constexpr float kTeaserTime = 2.0f;
// Counted from the start of the teaser: 2 seconds of scrolling out, a rest of half a second, then
// 2 seconds back.
constexpr float kTeaserBackAfter = 2.5f;
const char* const kTeaserKey = "teaserBack";

}  // namespace

// The caller gets an autoreleased bar, to be retained or added to a parent, or null if memory or
// init fails.
DecTypeScrollView* DecTypeScrollView::createWithSize(const Size& size)
{
    DecTypeScrollView* bar = new (std::nothrow) DecTypeScrollView();
    if (bar && bar->init(size)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

// Only builds an empty bar; buttons appear with loadType. On false, createWithSize deletes the
// object.
bool DecTypeScrollView::init(const Size& size)
{
    if (!Layer::init())
        return false;
    direction = HORIZONTAL;
    selectCallback = nullptr;
    selectedAnimate = false;
    percent = 0;
    scrollView = ExpandScrollView::create();
    if (!scrollView)
        return false;
    scrollView->setPosition(Vec2(0, 0));
    scrollView->setContentSize(size);
    scrollView->setDirection(ui::ScrollView::Direction::HORIZONTAL);
    scrollView->setScrollBarEnabled(false);
    // The screen's touch layer lies under the bar: a category tap is not a
    // tap on the cookie.
    scrollView->setSwallowTouches(true);
    addChild(scrollView);
    setContentSize(size);
    return true;
}

DecTypeScrollView::~DecTypeScrollView() = default;

// With single assets each record has an icon of its own as the button. Otherwise the buttons share
// one box picture, and the icon lies on top as a child.
std::string DecTypeScrollView::normalPicture(const DecorateTypeConfigData& record) const
{
    return singleAsset ? iconPath + record.decIconName + ".png" : iconPath + "box_1_1.png";
}

void DecTypeScrollView::showPicture(Button* button, const std::string& picture)
{
    button->loadTextures(picture, picture, "");
}

Button* DecTypeScrollView::makeButton(const DecorateTypeConfigData& record)
{
    std::string picture = normalPicture(record);
    Button* button = Button::create(picture, picture, "", Widget::TextureResType::LOCAL);
    if (!button)
        return nullptr;
    // The icon is a child of the button, so swapping the box picture on selection leaves it in
    // place. A missing icon leaves an empty but working box.
    if (!singleAsset) {
        Sprite* content = Sprite::create(iconPath + record.decIconName + ".png");
        if (content) {
            const Size& box = button->getContentSize();
            content->setPosition(Vec2(box.width / 2, box.height / 2));
            button->addChild(content, 0, "content");
        }
    }
    return button;
}

void DecTypeScrollView::loadType(const std::vector<DecorateTypeConfigData>& records)
{
    // A caller may pass the bar's own list to rebuild it; the copy is then skipped.
    if (&records != &types)
        types = records;
    scrollView->getInnerContainer()->removeAllChildren();
    // The button it pointed to has just been removed with the others, so the pointer must not
    // outlive this step.
    selectedButton = nullptr;

    const Size& bar = getContentSize();
    const size_t count = types.size();
    // The left edge for the next button. With five records the first starts at 90 plus the margin,
    // with four at the margin alone.
    float offsetX = count > kIndentAbove ? kIndent : 0;
    Size last;
    for (size_t i = 0; i < count; ++i) {
        Button* button = makeButton(types[i]);
        if (!button)
            continue;
        scrollView->addChild(button);
        const Size& size = button->getContentSize();
        // A row grows from the right edge of the button before. A column is counted from the
        // bottom so that the first record is on top: with height 100, margin 10 and three records
        // the centres are at 290, 180 and 70.
        if (direction == HORIZONTAL)
            button->setPosition(Vec2(offsetX + margin + size.width / 2, bar.height / 2));
        else
            button->setPosition(Vec2(bar.width / 2, size.height / 2 + 20 +
                                                        (size.height + margin) * static_cast<float>(count - i - 1)));
        // The index in types, not the number of buttons made, so the tags stay right even if a
        // button could not be created.
        button->setTag(static_cast<int>(i));
        button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { _itemSelected(sender, type); });
        offsetX = button->getBoundingBox().getMaxX();
        last = size;
    }

    const Size& view = scrollView->getContentSize();
    const float n = static_cast<float>(count);
    // A short list gets an inner size equal to the view, which leaves nothing to scroll. For a
    // longer column the height covers every record: six of height 100 with margin 10 need 680.
    if (direction == HORIZONTAL) {
        scrollView->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        if (count < 4)
            scrollView->setInnerContainerSize(view);
        else
            scrollView->setInnerContainerSize(Size(last.width / 2 + (last.width + margin) * n, last.height));
    } else {
        scrollView->setDirection(ui::ScrollView::Direction::VERTICAL);
        if (count < 5)
            scrollView->setInnerContainerSize(view);
        else
            scrollView->setInnerContainerSize(Size(last.width, (last.height + margin) * n + 20));
    }
    // Needs the final inner size, since the teaser scrolls to its far end.
    startTeaser();
}

// Scrolls to the far end and back once, to show that there is more than fits the view.
void DecTypeScrollView::startTeaser()
{
    // A reload starts a teaser of its own: the way back of an earlier one
    // must not cut into it.
    unschedule(kTeaserKey);
    const bool horizontal = direction == HORIZONTAL;
    if (horizontal)
        scrollView->scrollToRight(kTeaserTime, true);
    else
        scrollView->scrollToBottom(kTeaserTime, true);
    // The direction is captured, so the way back runs along the same axis as the way out.
    scheduleOnce(
        [this, horizontal](float) {
            if (horizontal)
                scrollView->scrollToLeft(kTeaserTime, true);
            else
                scrollView->scrollToTop(kTeaserTime, true);
        },
        kTeaserBackAfter, kTeaserKey);
}

// Handles a finished tap. Tapping the button that is already selected does nothing, so a category
// is not reported twice in a row this way.
void DecTypeScrollView::_itemSelected(Ref* sender, Widget::TouchEventType type)
{
    if (type != Widget::TouchEventType::ENDED)
        return;
    auto* button = dynamic_cast<Button*>(sender);
    if (!button || button == selectedButton)
        return;
    const int index = button->getTag();
    if (index < 0 || static_cast<size_t>(index) >= types.size())
        return;
    const DecorateTypeConfigData& record = types[static_cast<size_t>(index)];
    // Must run while selectedButton still names the old button. Its tag is a valid index because
    // each load clears the pointer.
    if (selectedButton)
        showPicture(selectedButton, normalPicture(types[static_cast<size_t>(selectedButton->getTag())]));
    showPicture(button, singleAsset ? iconPath + record.decIconName + "_h.png" : iconPath + "box_1_2.png");
    if (selectedAnimate) {
        if (selectedButton)
            selectedButton->runAction(MoveBy::create(kLiftTime, Vec2(0, -kLift)));
        button->runAction(MoveBy::create(kLiftTime, Vec2(0, kLift)));
    }
    // Set before the callback, so that getWorldItemPos called from there gives the new button's
    // place.
    selectedButton = button;
    if (selectCallback) {
        // Calling a copy lets the callback replace or clear selectCallback while it is running.
        SelectCallback callback = selectCallback;
        callback(index, record, true);
    }
}

// Selects from code and reports like a tap, but without the lift, and it reports again even if the
// button is already selected. A button out of view is refused and nothing changes.
void DecTypeScrollView::selectBtn(int index)
{
    auto* button = dynamic_cast<Button*>(scrollView->getInnerContainer()->getChildByTag(index));
    if (!button || index < 0 || static_cast<size_t>(index) >= types.size())
        return;
    // The bounding box is in this layer's space; its origin is moved to world space to compare
    // with the button's points.
    Rect view = scrollView->getBoundingBox();
    view.origin = convertToWorldSpace(view.origin);
    const Size& size = button->getContentSize();
    // Two points on the button's middle line stand for it: for 100 by 100 they are (50, 30) and
    // (50, -30) in its own space. One of them inside the view is enough.
    Vec2 upper = button->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.3f));
    Vec2 lower = button->convertToWorldSpace(Vec2(size.width * 0.5f, -size.height * 0.3f));
    if (!view.containsPoint(upper) && !view.containsPoint(lower)) {
        log("touch no in scrollview");
        return;
    }
    if (selectedButton)
        selectedButton->stopAllActions();
    selectedButton = button;
    const DecorateTypeConfigData& record = types[static_cast<size_t>(index)];
    showPicture(button, singleAsset ? iconPath + record.decIconName + "_h.png" : iconPath + "dec_icon_h.png");
    if (selectCallback) {
        SelectCallback callback = selectCallback;
        callback(index, record, true);
    }
}

// Adds the lift that selectBtn leaves out. The move is relative, so every further call raises the
// button by another 20; call it once per selection.
void DecTypeScrollView::showSelectedAnimation()
{
    if (selectedAnimate && selectedButton)
        selectedButton->runAction(MoveBy::create(kLiftTime, Vec2(0, kLift)));
}

Vec2 DecTypeScrollView::getWorldItemPos()
{
    if (!selectedButton)
        return Vec2();
    // The position is in the space of the button's parent, the scrolling container, so the
    // conversion goes through the parent and follows the current scroll.
    Vec2 own = selectedButton->getPosition();
    log("=====%f,%f", own.x, own.y);
    Vec2 world = selectedButton->getParent()->convertToWorldSpace(own);
    log("=====%f,%f", world.x, world.y);
    return world;
}

// The counterpart of hideAll: it drops the buttons by the distance hideAll raised them, so it
// belongs after exactly one such call.
void DecTypeScrollView::showAll()
{
    const float drop = 2 * visibleSize.height;
    for (Node* child : scrollView->getInnerContainer()->getChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (!button)
            continue;
        // Buttons cannot be tapped during the 3 seconds of bouncing; the last step of each
        // sequence enables its button again.
        button->setEnabled(false);
        button->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(3.0f, Vec2(0, -drop))),
                                           CallFunc::create([button] { button->setEnabled(true); })));
    }
}

// Moves the buttons out of sight at once, without animation: with a visible height of 960 they go
// up by 1920.
void DecTypeScrollView::hideAll()
{
    const float lift = 2 * visibleSize.height;
    for (Node* child : scrollView->getInnerContainer()->getChildren())
        if (auto* button = dynamic_cast<Button*>(child))
            button->setPosition(button->getPosition() + Vec2(0, lift));
}

// Asks the scroll view anew on each call, since the user may have dragged it since the last paging
// step.
int DecTypeScrollView::getPercent()
{
    percent = ScrollPaging::getPercent(scrollView, direction == HORIZONTAL);
    return percent;
}

// Steps from where the view really is, not from the stored value, then keeps the target in percent
// and scrolls there.
void DecTypeScrollView::scrollToPre()
{
    const bool horizontal = direction == HORIZONTAL;
    percent = ScrollPaging::previous(scrollView, horizontal, getPercent());
    ScrollPaging::scrollTo(scrollView, horizontal, percent);
}

void DecTypeScrollView::scrollToNext()
{
    const bool horizontal = direction == HORIZONTAL;
    percent = ScrollPaging::next(scrollView, horizontal, getPercent());
    ScrollPaging::scrollTo(scrollView, horizontal, percent);
}

// For paging buttons, told apart by their node names: "up" goes back, "down" goes forward, and any
// other name is ignored.
void DecTypeScrollView::_onButtonCallback(Ref* sender, Widget::TouchEventType type)
{
    Widget* button = ScrollPaging::released(sender, type);
    if (!button)
        return;
    if (button->getName() == "up")
        scrollToPre();
    else if (button->getName() == "down")
        scrollToNext();
}
