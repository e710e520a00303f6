#pragma once
#include <cstddef>
#include <vector>

#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Runs its children one after another: one interval action over the sum of
// their durations. A child starts in the step in which the sequence's time
// reaches its start; time left over when a child ends goes on to the next in
// the same step, so no frame is lost or added at a hand-over, and instant
// children run, in order, in the step in which their time is reached. A
// child (a call) may stop the sequence, or run it again, from inside it.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so the list may end with nullptr.
    template <class... Actions>
    static Sequence* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The reversed children in reverse order; nothing if one of them cannot
    // be reversed.
    Sequence* reverse() const override;
    bool isDone() const override { return _finished; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void step(float dt) override;
    // Under an easing: the children are placed by the eased time.
    void update(float t) override;
    bool advanceTo(double time) override;

    std::size_t getChildrenCount() const { return _children.size(); }

protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    // Brings the children to `time`. Eased times may run backwards or past
    // the end, so under an easing the last child is left to stop().
    bool seek(double time, bool eased);

    std::vector<RefPtr<FiniteTimeAction>> _children;
    std::vector<double> _starts;
    double _total = 0;
    std::size_t _current = 0;
    bool _childStarted = false;
    bool _finished = false;
    // Changes whenever the sequence is stopped or started again, so a step
    // can tell that a child did so.
    unsigned _run = 0;
};

}  // namespace kiln
