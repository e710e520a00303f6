#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Blinks its node `times` times over the duration; at the end, or when
// stopped, the node's visibility is what it was at the start.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    int _times = 1;
    bool _wasVisible = true;
};

}  // namespace kiln
