/*
 * Builds the shop front on top of the base cart; the layout is loaded first because the shelves
 * and the candy places are all set up from that node.
 */
#include "Spare/PriceCart.h"

bool PriceCart::init()
{
    if (!Cart::init())
        return false;
    kiln::Node* layout = loadLayout("PriceCartNode.csb");
    addCartSprite("content/sale/bg.jpg");
    shelf2_1Sprite = addShelf(layout, "content/sale/shelf2_1.png", "shelf2_1", 0);
    shelf2_2Sprite = addShelf(layout, "content/sale/shelf2_2.png", "shelf2_2", 3);
    shelf1_1Sprite = addShelf(layout, "content/sale/shelf1_1.png", "shelf1_1", 0);
    shelf1_2Sprite = addShelf(layout, "content/sale/shelf1_2.png", "shelf1_2", 10);
    addCandyPlacesAndTickets(layout);
    return true;
}
