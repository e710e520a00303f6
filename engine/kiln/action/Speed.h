#pragma once
#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Runs an interval action faster (speed > 1) or slower: each step passes
// dt * speed on to it. Not a timed action itself, so it cannot go inside a
// sequence.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void step(float dt) override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<ActionInterval> _inner;
    float _speed = 1;
};

}  // namespace kiln
