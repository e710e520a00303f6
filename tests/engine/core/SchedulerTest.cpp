// Timers, per-frame updates and components: frame-exact timing, freezing off
// the stage and while paused, and callbacks that tear things down.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Component.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using coretest::frameNow;

namespace {

// Hands each update call to a function given at creation, passing the node itself so that the
// function can act on it, for instance remove it from its parent.
class UpdateNode : public Node {
public:
    static UpdateNode* create(std::function<void(UpdateNode*, float)> fn)
    {
        auto* n = new UpdateNode();
        n->_fn = std::move(fn);
        n->autorelease();
        return n;
    }
    void update(float dt) override { _fn(this, dt); }

private:
    std::function<void(UpdateNode*, float)> _fn;
};

// Records the frame number of every update. The fixed name makes two instances clash when added to
// one node.
class CountingComponent : public Component {
public:
    static CountingComponent* create()
    {
        auto* c = new CountingComponent();
        c->setName("counter");
        c->autorelease();
        return c;
    }
    void update(float) override { frames.push_back(frameNow()); }
    void onEnter() override { ++enters; }
    std::vector<uint64_t> frames;
    int enters = 0;
};

}  // namespace

// Starts from a running scene, so a node from addNode() is on the stage at once and its timers
// count from the next frame.
class SchedulerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);  // frame 1
    }
    Node* addNode()
    {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
    std::vector<uint64_t> fired;
};

// A step lasts 1/60 s, so an interval of 0.6 s is 36 frames and 0.1 s is 6. Firing at exact
// multiples shows that rounding in the summed frame times neither delays a firing nor adds up from
// one to the next.
TEST_F(SchedulerTest, TimerFiresInTheFirstFrameItsIntervalIsReachedThenFromItsDueTime)
{
    struct Case {
        float interval;
        uint64_t firstAfter;
    };
    for (Case c : {Case{0.6f, 36}, Case{1.5f, 90}, Case{5.0f, 300}, Case{0.1f, 6}}) {
        SCOPED_TRACE(c.interval);
        fired.clear();
        Node* n = addNode();
        uint64_t start = frameNow();
        n->schedule([&](float dt) { fired.push_back(frameNow()); EXPECT_FLOAT_EQ(dt, c.interval); }, "t",
                    c.interval);
        stepFrames(static_cast<int>(3 * c.firstAfter));
        ASSERT_EQ(fired.size(), 3u);
        EXPECT_EQ(fired[0], start + c.firstAfter);
        EXPECT_EQ(fired[1], start + 2 * c.firstAfter);
        EXPECT_EQ(fired[2], start + 3 * c.firstAfter);
        // The callback refers to this iteration's c, so the node has to leave the stage, where its
        // timer stands still, before c goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, DelayRepeatAndOneShot)
{
    Node* n = addNode();
    uint64_t start = frameNow();
    std::vector<float> args;
    // After the key come interval, repeats and delay. Two repeats mean three calls: the delay of
    // 1.0 s ends at frame 60, then two intervals of 30 frames lead to 90 and 120. The first call
    // receives the delay as its dt.
    n->schedule([&](float dt) { fired.push_back(frameNow()); args.push_back(dt); }, "r", 0.5f, 2, 1.0f);
    stepFrames(200);
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 60, start + 90, start + 120}));
    EXPECT_EQ(args, (std::vector<float>{1.0f, 0.5f, 0.5f}));
    EXPECT_FALSE(n->isScheduled("r"));

    // A one-shot is gone when it fires, so its callback may arm it again.
    fired.clear();
    start = frameNow();
    // The function captures itself by reference in order to be scheduled again, so it must outlive
    // the timer. The second shot counts its 36 frames from the first, which gives start + 72.
    std::function<void(float)> shot = [&](float) {
        fired.push_back(frameNow());
        EXPECT_FALSE(n->isScheduled("once"));
        if (fired.size() < 2)
            n->scheduleOnce(shot, 0.6f, "once");
    };
    n->scheduleOnce(shot, 0.6f, "once");
    EXPECT_TRUE(n->isScheduled("once"));
    stepFrames(100);
    EXPECT_EQ(fired, (std::vector<uint64_t>{start + 36, start + 72}));
}

TEST_F(SchedulerTest, ZeroIntervalRunsEveryFrameWithTheFrameTime)
{
    Node* n = addNode();
    std::vector<float> dts;
    // Without an interval the callback gets the real length of each frame, here 0.25 for the long
    // one.
    n->schedule([&](float dt) { dts.push_back(dt); }, "each");
    stepFrames(2);
    stepFrame(0.25f);
    EXPECT_EQ(dts, (std::vector<float>{1 / 60.0f, 1 / 60.0f, 0.25f}));
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1 / 60.0f);
}

TEST_F(SchedulerTest, PerFrameUpdateStartsInTheNextFrameWithTheFrameInterval)
{
    std::vector<std::pair<uint64_t, float>> calls;
    auto* n = UpdateNode::create([&](UpdateNode*, float dt) { calls.push_back({frameNow(), dt}); });
    scene->addChild(n);
    uint64_t start = frameNow();
    n->scheduleUpdate();
    EXPECT_TRUE(n->isUpdateScheduled());
    EXPECT_TRUE(calls.empty());
    stepFrames(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, start + 1);
    EXPECT_FLOAT_EQ(calls[0].second, 1 / 60.0f);
    n->unscheduleUpdate();
    stepFrames(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInSchedulingOrder)
{
    Node* a = addNode();
    Node* b = addNode();
    std::vector<std::string> order;
    // The three timers are due in frame 30. The expected order is that of the schedule calls;
    // grouping by node would put b2 before a.
    b->schedule([&](float) { order.push_back("b1"); }, "x", 0.5f);
    a->schedule([&](float) { order.push_back("a"); }, "x", 0.5f);
    b->schedule([&](float) { order.push_back("b2"); }, "y", 0.5f);
    stepFrames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "a", "b2"}));
}

TEST_F(SchedulerTest, TimeStandsStillOffTheStageAndWhilePausedNotForChildren)
{
    // The scene does not own the parent during the first 20 frames, so the RefPtr keeps it alive.
    RefPtr<Node> keep(Node::create());
    Node* parent = keep.get();
    Node* child = Node::create();
    parent->addChild(child);
    std::vector<uint64_t> parentFired, childFired;
    parent->schedule([&](float) { parentFired.push_back(frameNow()); }, "p", 0.1f);
    child->schedule([&](float) { childFired.push_back(frameNow()); }, "c", 0.1f);

    stepFrames(20);  // waiting: not on the stage
    EXPECT_TRUE(parentFired.empty());
    scene->addChild(parent);  // enters in this frame's aftermath: counts from the next
    uint64_t entered = frameNow();
    stepFrames(6);
    EXPECT_EQ(parentFired, (std::vector<uint64_t>{entered + 6}));

    // Pausing the parent leaves the child going.
    parent->pause();
    // The child fires 6, 12 and 18 frames after entering, hence three. The parent was paused just
    // after firing, so a full 6 frames pass after resume before it fires again.
    stepFrames(12);
    EXPECT_EQ(parentFired.size(), 1u);
    EXPECT_EQ(childFired.size(), 3u);
    parent->resume();
    uint64_t resumed = frameNow();
    stepFrames(6);
    EXPECT_EQ(parentFired, (std::vector<uint64_t>{entered + 6, resumed + 6}));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleRescheduleOrRemoveTheirNode)
{
    // Unscheduling itself, or changing its interval.
    Node* n = addNode();
    int count = 0;
    n->schedule([&](float) {
        if (++count == 2)
            n->unschedule("t");
    }, "t", 0.1f);
    stepFrames(30);
    EXPECT_EQ(count, 2);

    std::vector<uint64_t> frames;
    uint64_t start = frameNow();
    // The replacement callback is empty, so the second entry must come from the first callback,
    // kept under the new interval: 6 frames, then 30 more.
    n->schedule([&](float) {
        frames.push_back(frameNow());
        n->schedule([](float) {}, "slow", 0.5f);  // same key: only the interval changes
    }, "slow", 0.1f);
    stepFrames(40);
    EXPECT_EQ(frames, (std::vector<uint64_t>{start + 6, start + 36}));

    // Removing its own node, held only by the parent, or its parent.
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    std::vector<std::string> log;
    child->schedule([&](float) {
        log.push_back("child");
        parent->removeFromParent();
    }, "bye", 0.1f);
    // The running function is stored in the node itself, so the node must survive until update
    // returns even though removeFromParent drops the scene's hold on it.
    auto* self = UpdateNode::create([&](UpdateNode* me, float) {
        log.push_back("self");
        me->removeFromParent();
    });
    scene->addChild(self);
    self->scheduleUpdate();
    stepFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "child"}));
}

TEST_F(SchedulerTest, ComponentsUpdateEveryFrameWhileOnTheStage)
{
    RefPtr<Node> keepOwner(Node::create());
    Node* owner = keepOwner.get();
    // This reference keeps the component readable after removeComponent lets go of it.
    RefPtr<CountingComponent> keep(CountingComponent::create());
    CountingComponent* c = keep.get();
    EXPECT_TRUE(owner->addComponent(c));
    EXPECT_FALSE(owner->addComponent(CountingComponent::create()));  // same name
    EXPECT_EQ(owner->getComponent("counter"), c);
    EXPECT_EQ(c->getOwner(), owner);
    stepFrames(2);
    EXPECT_TRUE(c->frames.empty());
    // The scene is already running, so onEnter has run by the time addChild returns; updates begin
    // one frame later.
    scene->addChild(owner);
    EXPECT_EQ(c->enters, 1);
    uint64_t entered = frameNow();
    stepFrames(2);
    EXPECT_EQ(c->frames, (std::vector<uint64_t>{entered + 1, entered + 2}));
    EXPECT_TRUE(owner->removeComponent("counter"));
    EXPECT_EQ(c->getOwner(), nullptr);
    stepFrames(2);
    EXPECT_EQ(c->frames.size(), 2u);
}
