#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"
#include "kiln/ui/Button.h"

namespace kiln {
class Sprite;
}

// The base of the shop carts: a body picture with six price tickets the
// child taps, each showing a price, and six places for candy. The carts read
// where their pieces go from an editor layout file, whose tree they only
// look at and never add. Tickets start without text; the owner fills them
// with setPriceTag.
//
// candyPositions is filled from the layout but nothing reads it yet: it is
// there for the screen that will put candy on the cart.
class Cart : public kiln::Node {
public:
    KILN_CREATE_FUNC(Cart)
    bool init() override;

    // Shows the text on ticket `index` (0 to 5). An index outside the
    // tickets is logged and changes nothing.
    void setPriceTag(int index, const std::string& text);

    // Bound to every ticket: a release on the ticket calls buttonCallback
    // with it (its tag is its index); other touch phases do nothing.
    void _onButtonCallback(kiln::Ref* sender, kiln::ui::Widget::TouchEventType type);

    std::function<void(kiln::ui::Button*)> buttonCallback;
    kiln::Sprite* cartSprite = nullptr;
    // In creation order; ticket i has tag i.
    std::vector<kiln::RefPtr<kiln::ui::Button>> priceButtons;
    // In the cart's own coordinates, in order 0 to 5.
    std::vector<kiln::Vec2> candyPositions;

protected:
    Cart() = default;

    // The layout file's tree (held until the cart is built), or none with a
    // log line.
    kiln::Node* loadLayout(const std::string& file);
    // Where the layout puts its top-level child of that name; a missing
    // layout or child is logged and reads as (0, 0).
    kiln::Vec2 layoutPosition(kiln::Node* layout, const std::string& name) const;
    // The body picture at the cart's origin, at z-order 0.
    void addCartSprite(const std::string& picture);
    // A picture at the position of the layout child of the same name.
    kiln::Sprite* addShelf(kiln::Node* layout, const std::string& picture, const std::string& child, int z);
    // The six candy places and the six tickets with their empty price labels.
    void addCandyPlacesAndTickets(kiln::Node* layout);

    std::string layoutFile;
};
