#pragma once
#include <functional>

#include "kiln/node/Node.h"

namespace kiln {

// One choice of a Menu: a node with a callback that gets the item itself as
// the sender. The menu selects it while a finger is on it and activates it
// when the finger is lifted over it. A disabled item ignores touches and
// activation. The anchor is the centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);

    bool init() override;
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { _callback = callback; }
    // Calls the callback when the item is enabled.
    virtual void activate();
    // Pressed and let go (the menu's calls; a picture item shows its
    // selected picture meanwhile).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a world point falls on the item's content.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;

    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace kiln
