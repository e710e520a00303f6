#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Color.h"

namespace kiln {

// Tints its node from its colour at the start to an absolute colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    // Not reversible: logs and gives nothing.
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B _from;
    Color3B _to;
};

}  // namespace kiln
