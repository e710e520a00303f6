#pragma once
#include <vector>

#include "kiln/node/Layer.h"

namespace kiln {

class MenuItem;

// A layer that holds menu items and handles their touches.
//
// It listens with a scene-graph one-by-one listener of its own: a touch that
// starts on an enabled, visible item is claimed and swallowed (nothing below
// hears it), and that item is selected while the finger is over it. Lifting
// the finger over the same item activates it; lifting it elsewhere, or a
// cancelled touch, does not. A disabled menu, a hidden one, and touches that
// miss every item are left to others. One touch at a time.
//
// Like every layer it is placed by its lower-left corner, which is the
// origin its items are arranged around: alignItems... centres them on it,
// so a menu at (x, y) shows its row or column centred on (x, y).
class Menu : public Layer {
public:
    static constexpr float kDefaultPadding = 5;

    KILN_CREATE_FUNC(Menu)
    // Menu::create(a, b, c); a trailing nullptr is allowed and ignored.
    template <class... Items>
    static Menu* create(MenuItem* first, Items... rest)
    {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }

    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Taking away the pressed item lets go of it.
    void removeChild(Node* child, bool cleanup = true) override;

    // Items in a row, left to right in child order, `padding` points apart,
    // the row centred on the menu's origin (each item at y 0).
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    // Items in a column, top to bottom in child order, centred the same way.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The item being pressed, if any.
    MenuItem* getSelectedItem() const { return _pressed; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

protected:
    Menu() = default;
    // The topmost enabled, visible item under the touch.
    MenuItem* itemForTouch(const Touch* touch) const;
    std::vector<MenuItem*> items() const;
    // Whether the menu and its ancestors are all visible.
    bool isShown() const;
    void releasePressed();

    bool _enabled = true;
    MenuItem* _pressed = nullptr;  // retained while pressed
};

}  // namespace kiln
