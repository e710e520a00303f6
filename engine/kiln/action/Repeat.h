#pragma once
#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Runs an action `times` times in a row, starting it afresh each time (so
// relative actions add up). Time left over at the end of one run goes to the
// next in the same step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override { return _finished; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void step(float dt) override;
    void update(float t) override;
    bool advanceTo(double time) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    bool seek(double time, bool eased);

    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _cycle = 0;
    bool _innerStarted = false;
    bool _finished = false;
    unsigned _run = 0;
};

}  // namespace kiln
