// Actions run through a node on the stage: the action manager's timing and
// calls that stop or remove what is running them.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "kiln/action/Actions.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

// Puts one plain node on a running scene, so that its actions are stepped by the director's frames
// and not by hand.
class ActionOnStage : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        node = Node::create();
        keep = node;  // tests may remove it from the stage
        scene->addChild(node);
    }

    uint64_t frameNow() const { return director()->getTotalFrames(); }
    CallFunc* mark(const std::string& label)
    {
        // The label is captured by value because the call runs long after mark() has returned.
        return CallFunc::create([this, label] { log.emplace_back(label); });
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
    RefPtr<Node> keep;
    std::vector<std::string> log;
};

TEST_F(ActionOnStage, DelayRunInFrameNFinishesInFrameNPlus300)
{
    // Read before the action is run, so the difference counts the frames stepped since: 5 s * 60 =
    // 300. The 301st frame leaves room to see a call that comes one frame late.
    uint64_t start = frameNow(), fired = 0;
    node->runAction(Sequence::create(DelayTime::create(5), CallFunc::create([&] { fired = frameNow(); })));
    stepFrames(301);
    EXPECT_EQ(fired - start, 300u);
}

TEST_F(ActionOnStage, WaitingSequenceOfTwoCallsRunsBothInItsFirstFrame)
{
    RefPtr<Node> offStage = Node::create();
    offStage->runAction(Sequence::create(mark("a"), mark("b")));
    // Off the stage the action only waits: two frames pass and neither call has run.
    stepFrames(2);
    EXPECT_TRUE(log.empty());
    scene->addChild(offStage.get());
    // Joining the stage doesn't step the action by itself; the next frame does, and runs both
    // calls since neither takes time.
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionOnStage, CallStoppingItsNodesActionsEndsTheSequenceAtOnce)
{
    // The stop comes from deep inside (a repeat inside the sequence); nothing
    // after it runs, and what it runs instead takes over next frame.
    node->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Repeat::create(Sequence::create(CallFunc::create([this] {
                                            log.emplace_back("stop");
                                            // This also ends the turn started below, which is a
                                            // separate action on the same node. The move is run
                                            // after the stop, or it would be stopped as well.
                                            node->stopAllActions();
                                            node->runAction(MoveBy::create(0.5f, Vec2(30, 0)));
                                        }),
                                        mark("after stop"), DelayTime::create(0.1f)),
                       3),
        mark("never")));
    node->runAction(RotateBy::create(1, 90));
    // 0.5 s is 30 frames, so the stop comes in the last of these.
    stepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    float turned = node->getRotation();
    // The new move takes its 0.5 s in exactly these 30 frames and ends at x = 30, while the
    // stopped turn keeps its angle to the bit.
    stepFrames(30);
    EXPECT_EQ(node->getRotation(), turned);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
}

TEST_F(ActionOnStage, RemoveSelfEndsItsSequence)
{
    node->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(), mark("never")));
    // The node leaves after 0.25 s, in frame 15; the other five frames would show a "never" that
    // still ran.
    stepFrames(20);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionOnStage, InstantTurnCompletesInsideRunAction)
{
    node->runAction(RotateBy::create(0, 60));
    // No frame is stepped in this test: with no duration, the whole action is over when runAction
    // returns.
    EXPECT_EQ(node->getRotation(), 60);
    node->runAction(Sequence::create(mark("now"), Place::create(Vec2(4, 5))));
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    EXPECT_EQ(node->getPosition(), Vec2(4, 5));
}

}  // namespace
