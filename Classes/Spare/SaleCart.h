#pragma once
#include "Spare/Cart.h"

// A sale cart on wheels with two shelves: the upper row of tickets stands in
// front of the first shelf and behind the second, the lower row in front of
// both. Laid out by "SaleCartNode.csb".
class SaleCart : public Cart {
public:
    KILN_CREATE_FUNC(SaleCart)
    bool init() override;

    kiln::Sprite* shelf1Sprite = nullptr;
    kiln::Sprite* shelf2Sprite = nullptr;

protected:
    SaleCart() = default;
};
