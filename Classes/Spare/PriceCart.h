#pragma once
#include "Spare/Cart.h"

// A shop front with two shelves, each of two pictures: the tickets of the
// upper row stand in front of the first shelf's front part and behind the
// second shelf's, the lower row in front of everything. Laid out by
// "PriceCartNode.csb".
class PriceCart : public Cart {
public:
    KILN_CREATE_FUNC(PriceCart)
    bool init() override;

    kiln::Sprite* shelf2_1Sprite = nullptr;
    kiln::Sprite* shelf2_2Sprite = nullptr;
    kiln::Sprite* shelf1_1Sprite = nullptr;
    kiln::Sprite* shelf1_2Sprite = nullptr;

protected:
    PriceCart() = default;
};
