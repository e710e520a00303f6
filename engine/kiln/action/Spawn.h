#pragma once
#include <vector>

#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"

namespace kiln {

// Runs its children side by side, all started together; done when the
// longest is. A child (a call) may stop the spawn from inside it.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped, so the list may end with nullptr.
    template <class... Actions>
    static Spawn* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Every child reversed, side by side; nothing if one cannot be reversed.
    Spawn* reverse() const override;
    bool isDone() const override { return _finished; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void interrupt() override;
    void step(float dt) override;
    // Under an easing: every child is placed by the eased time.
    void update(float t) override;
    bool advanceTo(double time) override;

protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    // Brings the children to `time`. Under an easing the longest children
    // are left to stop(), as eased times may run past the end and back.
    bool seek(double time, bool eased);

    std::vector<RefPtr<FiniteTimeAction>> _children;
    std::vector<bool> _running;
    double _longest = 0;
    bool _finished = false;
    unsigned _run = 0;
};

}  // namespace kiln
