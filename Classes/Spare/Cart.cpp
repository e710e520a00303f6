/*
 * Builds a shop cart from loose pictures placed by an editor layout. loadLayout runs first and
 * remembers the file name, and layoutPosition then turns a child's name into a point for the
 * shelves, candy places and tickets. Ticket order ties the rest together: the index in
 * priceButtons equals the tag, so setPriceTag and the tap callback speak of the same ticket.
 */
#include "Spare/Cart.h"

#include "GameDefine.h"
#include "kiln/base/Log.h"
#include "kiln/label/Label.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

constexpr int kTicketCount = 6;
const char* const kTicketPicture = "content/sale/price_tickets.png";

}  // namespace

bool Cart::init() { return Node::init(); }

Node* Cart::loadLayout(const std::string& file)
{
    // Stored before loading, because layoutPosition names this file in its log lines.
    layoutFile = file;
    Node* layout = LayoutReader::loadScene(file);
    if (!layout)
        log("Cart: layout %s is missing; its pieces stand at the cart's origin", file.c_str());
    return layout;
}

Vec2 Cart::layoutPosition(Node* layout, const std::string& name) const
{
    Node* child = layout ? layout->getChildByName(name) : nullptr;
    if (!child) {
        // Without a layout this line is skipped: loadLayout has already logged the missing file,
        // and the twelve lookups for candy and tickets would each repeat it.
        if (layout)
            log("Cart: layout %s has no child %s", layoutFile.c_str(), name.c_str());
        return Vec2::ZERO;
    }
    return child->getPosition();
}

void Cart::addCartSprite(const std::string& picture)
{
    cartSprite = Sprite::create(picture);
    addChild(cartSprite, 0);
}

Sprite* Cart::addShelf(Node* layout, const std::string& picture, const std::string& child, int z)
{
    Sprite* shelf = Sprite::create(picture);
    shelf->setPosition(layoutPosition(layout, child));
    addChild(shelf, z);
    return shelf;
}

void Cart::addCandyPlacesAndTickets(Node* layout)
{
    for (int i = 0; i < kTicketCount; ++i) {
        candyPositions.push_back(layoutPosition(layout, "candy" + std::to_string(i)));

        ui::Button* ticket = ui::Button::create(kTicketPicture);
        ticket->setPosition(layoutPosition(layout, "price_tickets" + std::to_string(i)));
        // Tickets 0 to 2 stand at z-order 6 and tickets 3 to 5 at 11, so a shelf added at 8, say,
        // covers the first three and lies behind the others.
        addChild(ticket, i < 3 ? 6 : 11);
        ticket->setTag(i);
        priceButtons.emplace_back(ticket);
        ticket->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { _onButtonCallback(sender, type); });

        Label* price = Label::createWithTTF("", defaultFontName, 20, Size(60, 35), TextHAlignment::Left,
                                            TextVAlignment::Center);
        price->setTextColor(Color4B::BLACK);
        price->setPosition(42, 50);
        // setPriceTag finds the label by this name, so the two strings must change together.
        price->setName("priceLabel");
        ticket->addChild(price);
    }
}

void Cart::setPriceTag(int index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int>(priceButtons.size())) {
        log("Cart: there is no price ticket %d", index);
        return;
    }
    if (auto* label = dynamic_cast<Label*>(priceButtons[static_cast<size_t>(index)]->getChildByName("priceLabel")))
        label->setString(text);
}

void Cart::_onButtonCallback(Ref* sender, ui::Widget::TouchEventType type)
{
    // An unset buttonCallback is tested here because calling an empty std::function throws.
    if (type != ui::Widget::TouchEventType::ENDED || !buttonCallback)
        return;
    buttonCallback(dynamic_cast<ui::Button*>(sender));
}
