/*
 * Builds the sale cart on the base cart, loading the layout first because both shelves are set up
 * from it.
 */
#include "Spare/SaleCart.h"

bool SaleCart::init()
{
    if (!Cart::init())
        return false;
    kiln::Node* layout = loadLayout("SaleCartNode.csb");
    addCartSprite("content/sale/car.png");
    shelf1Sprite = addShelf(layout, "content/sale/shelf1.png", "shelf1", 3);
    shelf2Sprite = addShelf(layout, "content/sale/shelf2.png", "shelf2", 10);
    addCandyPlacesAndTickets(layout);
    return true;
}
