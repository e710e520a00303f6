#pragma once
#include <gtest/gtest.h>

#include "kiln/action/Actions.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"

namespace kiln::testing {

constexpr float kFrame = 1.0f / 60.0f;

// Drives one action on one node the way the action manager does: started
// when run, then one step of 1/60 s per frame, stopped once done.
class ActionTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (_action && _action->getTarget())
            _action->stop();
        _action.reset();
        AutoreleasePool::getInstance()->drain();
    }

    void start(Action* action)
    {
        ASSERT_NE(action, nullptr);
        _action = action;
        _frame = 0;
        action->startWithTarget(node.get());
    }

    // One frame; true once the action is done (it is then stopped).
    bool frame(float dt = kFrame)
    {
        ++_frame;
        RefPtr<Action> keep = _action;
        keep->step(dt);
        if (!keep->isDone())
            return false;
        if (keep->getTarget())
            keep->stop();
        return true;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Runs until done; the frame it finished in, or -1 past `limit`.
    int runToEnd(Action* action, int limit = 100000)
    {
        start(action);
        for (int i = 0; i < limit; ++i) {
            if (frame())
                return _frame;
        }
        return -1;
    }

    int frameNumber() const { return _frame; }

    RefPtr<Node> node = Node::create();

private:
    RefPtr<Action> _action;
    int _frame = 0;
};

}  // namespace kiln::testing
