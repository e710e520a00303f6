#pragma once
#include "kiln/base/Macros.h"
#include "kiln/node/Layer.h"

namespace kiln {
class Sprite;
}

// A small cup of sauce. It hands its owner ready-to-eat copies of itself:
// the cup with the sauce on top as a bite layer, so the sauce can be eaten
// bite by bite while this cup stays as it is.
//
// Made with create, then dressed with initWithIndex; the sauce picture is
// numbered by the index itself. Both pictures stand centred on the layer's
// origin, and the cup's size is the layer's content size.
class SauceUtil : public kiln::Layer {
public:
    KILN_CREATE_FUNC(SauceUtil)

    // The cup, then the sauce above it. Dressing again replaces both.
    void initWithIndex(int index);
    // A new plain node holding a copy of the cup and, above it, the sauce as
    // a bite layer named "eatLayer", centred where the sauce stands in the
    // cup. Each call gives an independent copy. Before initWithIndex it logs
    // and gives an empty node.
    kiln::Node* getDecorateResult();

    kiln::Sprite* getCupSprite() const { return cupSprite; }
    kiln::Sprite* getSauceSprite() const { return sauceSprite; }

protected:
    SauceUtil() = default;

    kiln::Sprite* cupSprite = nullptr;
    kiln::Sprite* sauceSprite = nullptr;
};
