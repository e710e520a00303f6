#pragma once
#include <functional>
#include <string>

#include "kiln/node/Node.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace ui {
class Button;
}
}  // namespace kiln

// One item of the item strip: a background, a selection highlight, an
// overlay and the icon, all centred on the cell's origin, so the cell's
// position is the icon's centre. Its content size is the background's when
// that is wider than the icon, else the icon's.
//
// The icon is a button that takes no touch itself. The cell's own listener
// claims a touch that begins on the icon, never swallows it (the strip
// under it still scrolls), and calls cellCallback when that touch ends,
// wherever it ends; the strip decides whether it was a tap. A cancelled
// touch calls nothing.
class ItemCell : public kiln::Node {
public:
    using CellCallback = std::function<void(ItemCell*)>;

    // An empty name gives no sprite of that kind.
    static ItemCell* create(const std::string& backgroundName, const std::string& selectedName,
                            const std::string& overlayName, const std::string& iconName);
    virtual bool init(const std::string& backgroundName, const std::string& selectedName,
                      const std::string& overlayName, const std::string& iconName);

    // True: the highlight and the overlay show and the background hides;
    // false the other way round.
    void setSelected(bool selected);

    CellCallback cellCallback;

    kiln::Sprite* getBackgroundSprite() const { return backgroundSprite; }
    kiln::Sprite* getSelectedSprite() const { return selectedSprite; }
    kiln::Sprite* getOverlaySprite() const { return overlaySprite; }
    kiln::ui::Button* getIconButton() const { return iconButton; }
    const std::string& getIconName() const { return iconName; }

protected:
    ItemCell() = default;

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event);
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event);

    kiln::Sprite* backgroundSprite = nullptr;  // children, or none
    kiln::Sprite* selectedSprite = nullptr;
    kiln::Sprite* overlaySprite = nullptr;
    kiln::ui::Button* iconButton = nullptr;
    std::string backgroundName;
    std::string selectedName;
    std::string overlayName;
    std::string iconName;
    kiln::EventListenerTouchOneByOne* touchListener = nullptr;  // held by the dispatcher
};
