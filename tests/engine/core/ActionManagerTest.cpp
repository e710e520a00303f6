// Actions: waiting for the stage, frame-exact steps, order, zero duration,
// and callbacks that stop actions or remove their node.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using coretest::CallAction;
using coretest::CountingAction;
using coretest::frameNow;

// Puts an empty scene on the stage, so a node added to it enters at once and its actions can start
// inside runAction.
class ActionManagerTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base class has to set up the engine before a scene can be created and run.
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    Node* addNode()
    {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
};

TEST_F(ActionManagerTest, IntervalActionGetsOneUpdatePerFrameAndEndsOnTheFrame)
{
    struct Case {
        float duration;
        size_t updates;
    };
    // At 60 frames a second the update count is the duration times 60: 0.35 s gives 21 and 5.3 s
    // gives 318. Fractions of a second are in the table because added-up rounding errors could end
    // such an action one frame early or late.
    for (Case c : {Case{5.0f, 300}, Case{2.0f, 120}, Case{0.35f, 21}, Case{5.3f, 318}}) {
        SCOPED_TRACE(c.duration);
        Node* n = addNode();
        // The node lets go of an action when it ends. The reference keeps it alive so that its
        // records can be read afterwards.
        RefPtr<CountingAction> a(CountingAction::create(c.duration));
        uint64_t runIn = frameNow();
        n->runAction(a.get());
        EXPECT_EQ(a->starts, 1);
        // Five frames more than needed, so an update after the end would show up in the count.
        stepFrames(static_cast<int>(c.updates) + 5);
        ASSERT_EQ(a->frames.size(), c.updates);
        EXPECT_EQ(a->frames.front(), runIn + 1);
        EXPECT_EQ(a->frames.back(), runIn + c.updates);
        EXPECT_FLOAT_EQ(a->fractions.back(), 1.0f);
        // The last update is the only one to reach 1: the action neither gets there a frame early
        // nor is finished twice.
        EXPECT_LT(a->fractions[a->fractions.size() - 2], 1.0f);
        EXPECT_EQ(a->stops, 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionManagerTest, ActionsWaitForTheStageAndStepFromTheNextFrame)
{
    Node* n = Node::create();
    // The node has no parent for ten frames, so this reference is what keeps it alive.
    RefPtr<Node> keep(n);
    auto* a = CountingAction::create(1.0f);
    n->runAction(a);
    // An action waiting for its node to enter already counts as running, though it has not
    // started.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    stepFrames(10);
    EXPECT_EQ(a->starts, 0);
    EXPECT_TRUE(a->frames.empty());

    scene->addChild(n);
    uint64_t entered = frameNow();
    // The start happens inside addChild, in the same frame. Only the first step waits for the next
    // one.
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->startFrame, entered);
    stepFrames(1);
    EXPECT_EQ(a->frames, (std::vector<uint64_t>{entered + 1}));

    // Run from a touch handler, i.e. before this frame's actions: still the next frame.
    Node* touched = addNode();
    auto* fromTouch = CountingAction::create(1.0f);
    auto* listener = EventListenerTouchOneByOne::create();
    uint64_t touchFrame = 0;
    listener->onTouchBegan = [&](Touch*, Event*) {
        touchFrame = frameNow();
        touched->runAction(fromTouch);
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, touched);
    touchDown(0, 1, 1);
    stepFrames(2);
    // Two frames give a single step: the first delivers the touch and the second moves the action.
    // If the new action were stepped in the touch's own frame, there would be two entries.
    EXPECT_EQ(fromTouch->frames, (std::vector<uint64_t>{touchFrame + 1}));
}

TEST_F(ActionManagerTest, ZeroDurationCompletesInsideRunActionOnTheStageOnly)
{
    Node* n = addNode();
    auto* call = CallAction::create(nullptr);
    n->runAction(call);
    EXPECT_EQ(call->calls, 1);
    // The action is gone from the node before runAction returns, with no frame stepped.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    auto* instantTurn = CountingAction::create(0);
    n->runAction(instantTurn);
    // A zero duration must give one update at 1 and not a division by zero.
    EXPECT_EQ(instantTurn->fractions, (std::vector<float>{1.0f}));
    EXPECT_EQ(instantTurn->stops, 1);

    // Off the stage it runs in the first step after the node enters.
    RefPtr<Node> off(Node::create());
    RefPtr<CallAction> pending(CallAction::create(nullptr));
    off->runAction(pending.get());
    stepFrames(3);
    EXPECT_EQ(pending->calls, 0);
    scene->addChild(off.get());
    // Entering the stage alone does not run the pending action, unlike runAction on a node that is
    // already there.
    EXPECT_EQ(pending->calls, 0);
    stepFrames(1);
    EXPECT_EQ(pending->calls, 1);
}

TEST_F(ActionManagerTest, ActionsOfOneNodeStepInTheOrderTheyWereRun)
{
    Node* n = addNode();
    std::vector<std::string> order;
    n->runAction(CountingAction::create(5.0f, [&](float t) {
        // The fraction reaches 1 only in the last update, so each action logs once. 5 s is 300
        // frames: nothing after 299, both entries in the next one.
        if (t >= 1)
            order.push_back("first");
    }));
    n->runAction(CountingAction::create(5.0f, [&](float t) {
        if (t >= 1)
            order.push_back("second");
    }));
    uint64_t start = frameNow();
    stepFrames(299);
    EXPECT_TRUE(order.empty());
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(frameNow(), start + 300);
}

TEST_F(ActionManagerTest, CallbackMayStopItsOwnActionsAndRunNewOnes)
{
    Node* n = addNode();
    RefPtr<CountingAction> self;
    RefPtr<CountingAction> other(CountingAction::create(10.0f));
    RefPtr<CountingAction> replacement(CountingAction::create(10.0f));
    // Starts at -1 so that a callback that did not get to the third step cannot pass for the
    // expected 0.
    int stopsSeenInside = -1;
    uint64_t stoppedIn = 0;
    // The closure captures `self` by reference, since the pointer is filled in only by this
    // assignment.
    self = CountingAction::create(10.0f, [&](float) {
        // CountingAction records a step before it calls the closure, so a size of 3 means the
        // third step is under way.
        if (self->frames.size() != 3)
            return;
        n->stopAllActions();
        stopsSeenInside = self->stops;  // its stop waits until its step returns
        stoppedIn = frameNow();
        // Run after stopAllActions, so it must survive that call. It is the one action left at the
        // end.
        n->runAction(replacement.get());
    });
    n->runAction(self.get());
    n->runAction(other.get());
    stepFrames(5);
    EXPECT_EQ(stopsSeenInside, 0);
    EXPECT_EQ(self->stops, 1);
    EXPECT_EQ(self->frames.size(), 3u);
    // The later action did not step in the frame of the stop.
    EXPECT_EQ(other->frames.size(), 2u);
    EXPECT_EQ(other->stops, 1);
    EXPECT_EQ(replacement->frames.front(), stoppedIn + 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, CallbackMayRemoveItsNodeOrTheNodesParent)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    std::vector<std::string> log;
    // The closure destroys the node whose action is being stepped. The step has to finish safely,
    // and the node's second action must not be reached, so "after" stays out of the log.
    child->runAction(CountingAction::create(1.0f, [&](float) {
        log.push_back("child");
        parent->removeFromParent();  // frees parent and child once the step is over
    }));
    child->runAction(CountingAction::create(1.0f, [&](float) { log.push_back("after"); }));
    Node* lone = addNode();
    // Completes inside runAction, so the node had an action come and go before the one that is
    // stepped.
    lone->runAction(CallAction::create(nullptr));  // finished at once
    lone->runAction(CountingAction::create(1.0f, [&](float) {
        log.push_back("lone");
        lone->removeFromParent();
    }));
    stepFrames(3);
    // Three frames ran, but each surviving entry appears once, as its node was gone after the
    // first step.
    EXPECT_EQ(log, (std::vector<std::string>{"child", "lone"}));
}

TEST_F(ActionManagerTest, TagsFindAndStopActions)
{
    Node* n = addNode();
    auto* a = CountingAction::create(1.0f);
    auto* b = CountingAction::create(1.0f);
    auto* c = CountingAction::create(1.0f);
    a->setTag(1000);
    b->setTag(1001);
    c->setTag(1000);
    n->runAction(a);
    n->runAction(b);
    n->runAction(c);
    EXPECT_EQ(n->getActionByTag(1000), a);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    // Stops only the first match. `a` and `c` share the tag, so the next look-up finds `c`.
    n->stopActionByTag(1000);
    EXPECT_EQ(n->getActionByTag(1000), c);
    n->stopAllActionsByTag(1000);
    EXPECT_EQ(n->getActionByTag(1000), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // The node may hold the last reference to `b`, and its stop count is read after the node has
    // let go of it.
    RefPtr<CountingAction> keep(b);
    n->stopAction(b);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->stops, 1);
}

TEST_F(ActionManagerTest, PauseHoldsOnlyTheNodeItselfAndResumeCarriesOn)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    RefPtr<CountingAction> pa(CountingAction::create(1.0f));
    RefPtr<CountingAction> ca(CountingAction::create(1.0f));
    parent->runAction(pa.get());
    child->runAction(ca.get());
    stepFrames(10);
    parent->pause();
    EXPECT_TRUE(parent->isPaused());
    EXPECT_FALSE(child->isPaused());
    stepFrames(20);
    EXPECT_EQ(pa->frames.size(), 10u);
    EXPECT_EQ(ca->frames.size(), 30u);
    parent->resume();
    stepFrames(50);
    // 10 steps before the pause and 50 after it make 60, the full second. The 20 paused frames add
    // nothing.
    EXPECT_EQ(pa->frames.size(), 60u);
    // The child went on during the pause and ended earlier, yet both ran for the same time. A
    // pause must not be made up for by a larger step.
    EXPECT_DOUBLE_EQ(pa->getElapsed(), ca->getElapsed());
}

TEST_F(ActionManagerTest, DestroyedNodeLetsGoOfItsActionsWithoutStoppingThem)
{
    RefPtr<CountingAction> a(CountingAction::create(10.0f));
    {
        RefPtr<Node> n(addNode());
        n->runAction(a.get());
        stepFrames(2);
        // Without cleanup the node leaves the stage but keeps its action, which is why the action
        // cannot move to another node yet.
        n->removeFromParentAndCleanup(false);
        // The same action cannot run on a second node meanwhile.
        Node* other = addNode();
        other->runAction(a.get());
        EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    }
    // The block above dropped the last reference to the node. Its destruction clears the action's
    // target but does not count as a stop.
    EXPECT_EQ(a->stops, 0);
    EXPECT_EQ(a->getTarget(), nullptr);
    stepFrames(2);
    EXPECT_EQ(a->frames.size(), 2u);
}
