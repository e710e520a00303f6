#pragma once
#include "kiln/action/FadeTo.h"

namespace kiln {

// Fades its node from its opacity at the start to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace kiln
