#pragma once
#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Runs an action again and again, starting it afresh each time (so relative
// actions add up), with no drift: each run starts exactly one duration after
// the last. Never done; its duration is infinite. An action of zero duration
// runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void step(float dt) override;
    // There is no fraction of forever: easings do not apply.
    void update(float) override {}
    bool advanceTo(double time) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    bool initWithAction(FiniteTimeAction* action);

    RefPtr<FiniteTimeAction> _inner;
    unsigned long long _cycle = 0;
    bool _innerStarted = false;
    unsigned _run = 0;
};

}  // namespace kiln
