#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Depends/Utils/DecorateTypeConfigData.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"
#include "kiln/ui/Widget.h"

class ExpandScrollView;

namespace kiln {
class Ref;
namespace ui {
class Button;
}
}  // namespace kiln

// The row of decoration category buttons at the top of the decorating
// screen: one picture button per record, tagged with the record's index, in
// a scroll view that swallows the touches it claims (so the screen's touch
// layer under it never takes a category tap for a tap on the cookie).
//
// After every load the row plays a teaser: it scrolls to its far end over
// 2.0 s and, 2.5 s after the start, back over 2.0 s.
//
// The chosen button shows its highlighted picture and, with the lift on, is
// raised by 20 points. A tap chooses and lifts at once; selectBtn chooses
// from code (only a button at least partly in view) and leaves the lift to
// showSelectedAnimation. selectBtn leaves the button chosen before it as it
// was, picture and lift, stopping only its running move.
class DecTypeScrollView : public kiln::Layer {
public:
    // Any value but HORIZONTAL lays the buttons out top to bottom.
    enum Direction { VERTICAL = 0, HORIZONTAL = 1 };
    // (button index, a copy of its record, always true).
    using SelectCallback = std::function<void(int, DecorateTypeConfigData, bool)>;

    static DecTypeScrollView* createWithSize(const kiln::Size& size);
    virtual bool init(const kiln::Size& size);
    ~DecTypeScrollView() override;

    // Read by the next loadType and by the choosing code.
    void setDirection(Direction value) { direction = value; }
    // On: each button is its category's own picture. Off: a common box with
    // the category icon inside.
    void setSingleAsset(bool value) { singleAsset = value; }
    void setMargin(float value) { margin = value; }
    void setSelectedAnimate(bool value) { selectedAnimate = value; }

    // Rebuilds the buttons from the records; no button is chosen after it.
    void loadType(const std::vector<DecorateTypeConfigData>& records);
    // Chooses the button tagged `index`, calling the callback; a missing
    // index does nothing, and a button out of the view is logged and left.
    void selectBtn(int index);
    // Raises the chosen button by 20 over 0.5 s, when the lift is on.
    void showSelectedAnimation();
    // The buttons' touch handler: a touch that ends on a button chooses it.
    void _itemSelected(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);
    // The chosen button's position in world space, or (0, 0).
    kiln::Vec2 getWorldItemPos();

    // Drops every button in from two screens above (hideAll puts them
    // there), disabled while they fall.
    void showAll();
    void hideAll();

    // Paging, for up and down buttons of an owner.
    int getPercent();
    void scrollToNext();
    void scrollToPre();
    void _onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    SelectCallback selectCallback;
    // Folder prefix of the button pictures, ending in "/".
    std::string iconPath;

    ExpandScrollView* getScrollView() const { return scrollView; }
    kiln::ui::Button* getSelectedButton() const { return selectedButton; }
    const std::vector<DecorateTypeConfigData>& getTypes() const { return types; }
    Direction getDirection() const { return direction; }

protected:
    DecTypeScrollView() = default;

    kiln::ui::Button* makeButton(const DecorateTypeConfigData& record);
    std::string normalPicture(const DecorateTypeConfigData& record) const;
    void showPicture(kiln::ui::Button* button, const std::string& picture);
    void startTeaser();

    std::vector<DecorateTypeConfigData> types;
    ExpandScrollView* scrollView = nullptr;      // a child
    kiln::ui::Button* selectedButton = nullptr;  // in the scroll view, or none
    Direction direction = HORIZONTAL;
    bool singleAsset = true;
    float margin = 0;
    bool selectedAnimate = false;
    int percent = 0;
};
