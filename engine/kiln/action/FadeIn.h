#pragma once
#include "kiln/action/FadeTo.h"

namespace kiln {

// Fades its node from its opacity at the start to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace kiln
