#pragma once
#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Base of the easings: runs an inner interval action over the same duration
// with its time fraction passed through a curve (see Tween.h).
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    // The inner action reversed under the mirrored curve; nothing if the
    // inner action cannot be reversed.
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void update(float t) override;
    bool advanceTo(double time) override;

    ActionInterval* getInnerAction() const { return _inner.get(); }
    // The curve itself.
    virtual float tween(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

    RefPtr<ActionInterval> _inner;
};

}  // namespace kiln
