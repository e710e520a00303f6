// What the concrete actions do to their node: end values, paths, stacking,
// instants, clone and reverse.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "kiln/base/Log.h"

namespace kiln::testing {
namespace {

// One row of the end-value table: `setUp` gives the node its starting state, `make` builds the
// action, and `check` looks at the node once the action is done.
struct EndCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    std::function<void(Node*)> check;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndValues : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndValues, LandExactlyOnTheTarget)
{
    // Must come before the action starts, as the "by" cases count from the state the node has
    // then.
    GetParam().setUp(node.get());
    // Stops the test if the action doesn't finish, since the end values mean nothing partway.
    ASSERT_NE(runToEnd(GetParam().make()), -1);
    GetParam().check(node.get());
}

// The checks compare exactly, without a tolerance. Many numbers, such as 10.1 and 123.4, have no
// exact float value, so adding up start and distance could miss the target by a rounding error.
INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    ::testing::Values(
        EndCase{"move_to", [](Node* n) { n->setPosition(10.1f, 20.3f); },
                [] { return MoveTo::create(0.7f, Vec2(123.4f, -56.7f)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(123.4f, -56.7f)); }},
        EndCase{"jump_to", [](Node* n) { n->setPosition(3.3f, 7.7f); },
                [] { return JumpTo::create(0.5f, Vec2(100.1f, 600.3f), 30, 1); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.1f, 600.3f)); }},
        EndCase{"bezier_to", [](Node* n) { n->setPosition(0.3f, 0.9f); },
                [] { return BezierTo::create(0.65f, {Vec2(50, 80), Vec2(50, 80), Vec2(99.9f, 10.1f)}); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(99.9f, 10.1f)); }},
        EndCase{"scale_to_xy", [](Node* n) { n->setScale(0.7f); },
                [] { return ScaleTo::create(0.3f, 0.3f, 1.1f); },
                [](Node* n) {
                    EXPECT_EQ(n->getScaleX(), 0.3f);
                    EXPECT_EQ(n->getScaleY(), 1.1f);
                }},
        EndCase{"scale_by", [](Node* n) { n->setScale(0.75f, 0.5f); }, [] { return ScaleBy::create(1, 2); },
                [](Node* n) {
                    // The factor applies to each axis's own scale: 0.75 * 2 = 1.5 and 0.5 * 2 = 1.
                    EXPECT_EQ(n->getScaleX(), 1.5f);
                    EXPECT_EQ(n->getScaleY(), 1.0f);
                }},
        EndCase{"rotate_to", [](Node* n) { n->setRotation(30); }, [] { return RotateTo::create(1, -30.3f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), -30.3f); }},
        EndCase{"rotate_to_across_360", [](Node* n) { n->setRotation(350); },
                [] { return RotateTo::create(1, 10.1f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 10.1f); }},
        EndCase{"rotate_by_3d", [](Node* n) { n->setRotation3D(Vec3(-70, 0, 5)); },
                [] { return RotateBy::create(0.5f, Vec3(70, -40, 20)); },
                [](Node* n) { EXPECT_EQ(n->getRotation3D(), Vec3(0, -40, 25)); }},
        EndCase{"fade_to", [](Node* n) { n->setOpacity(37); }, [] { return FadeTo::create(1, 200); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        EndCase{"fade_in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.3f); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndCase{"fade_out", [](Node* n) { n->setOpacity(180); }, [] { return FadeOut::create(0.1f); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        EndCase{"tint_to", [](Node* n) { n->setColor(Color3B(10, 20, 30)); },
                [] { return TintTo::create(1, 200, 100, 0); },
                [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(200, 100, 0)); }},
        EndCase{"tint_by_clamps", [](Node* n) { n->setColor(Color3B(10, 250, 30)); },
                [] { return TintBy::create(1, -20, 20, 5); },
                [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 255, 35)); }},
        EndCase{"jump_in_place_lands_at_start", [](Node* n) { n->setPosition(12.3f, 45.6f); },
                [] { return JumpBy::create(2, Vec2(), 50, 3); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(12.3f, 45.6f)); }}),
    [](const auto& info) { return std::string(info.param.name); });

using PathTest = ActionTest;

TEST_F(PathTest, JumpsPeakHalfwayThroughEachHop)
{
    node->setPosition(10, 100);
    start(JumpBy::create(2, Vec2(60, 0), 50, 3));  // a hop every 40 frames
    // Frame 20 is the middle of the first hop: 50 above the start height of 100. Across, a sixth
    // of the way is done: 10 + 60 / 6 = 20.
    frames(20);
    EXPECT_NEAR(node->getPositionY(), 150, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    frames(20);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    // Now at frame 60, the middle of the second hop, after touching the ground at frame 40.
    frames(20);
    EXPECT_NEAR(node->getPositionY(), 150, 1e-3);
}

TEST_F(PathTest, BezierFollowsTheCurve)
{
    node->setPosition(100, 100);
    start(BezierBy::create(1, {Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}));
    frames(30);  // t = 0.5: (0 + 3*0 + 3*100 + 100) / 8, (3*100 + 3*100) / 8
    // The curve's points are relative to the start, so the (50, 75) from the sum above is added to
    // (100, 100).
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(150, 175), 1e-3f));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(200, 100));
}

TEST_F(PathTest, RotateToTakesTheShortWay)
{
    node->setRotation(350);
    start(RotateTo::create(1, 10));
    frames(30);
    // From 350 to 10 the short way is +20, so halfway is 360. The angle isn't wrapped to 0 on the
    // way; the long way round would show 180 here.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

// Several moves on one node add up, and so do positions set by hand.
TEST(ActionStacking, ConcurrentMovesAndTurnsAddUp)
{
    RefPtr<Node> node = Node::create();
    node->setPosition(10, 10);
    node->setRotation(5);
    // Started from y = 10, the MoveTo has 200 to go, and it adds that to what the others do
    // instead of forcing the node to y = 210.
    std::vector<RefPtr<Action>> actions{MoveBy::create(1, Vec2(100, 0)), MoveBy::create(2, Vec2(0, 50)),
                                        MoveTo::create(2, Vec2(10, 210)), RotateBy::create(1, 90),
                                        RotateBy::create(2, -30)};
    // All are started before the first step, so the MoveTo measures its distance from (10, 10).
    for (auto& a : actions)
        a->startWithTarget(node.get());
    for (int f = 1; f <= 120; ++f) {
        for (auto& a : actions) {
            // The two actions of 1 s are done after frame 60 and must not be stepped further while
            // the others run on.
            if (!a->isDone())
                a->step(kFrame);
        }
        // Set by hand while the 2 s moves are halfway: they have to keep the extra 1000 and not
        // write back a position worked out from their start.
        if (f == 60)
            node->setPosition(node->getPosition() + Vec2(1000, 0));
    }
    // 10 + 100 + 1000 across; 10 + 50 + 200 up (the MoveTo's own 200).
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(1110, 260), 1e-2f)) << node->getPositionX() << ", "
                                                                       << node->getPositionY();
    // 5 + 90 - 30 = 65.
    EXPECT_NEAR(node->getRotation(), 65, 1e-3);
    // There is no fixture here to empty the pool after the test.
    AutoreleasePool::getInstance()->drain();
}

using InstantTest = ActionTest;

TEST_F(InstantTest, InstantsChangeTheirNodeInTheirStep)
{
    // The node starts out hidden, so that Show has something to change; each step after it flips
    // the state the one before left.
    node->setVisible(false);
    runToEnd(Show::create());
    EXPECT_TRUE(node->isVisible());
    runToEnd(Hide::create());
    EXPECT_FALSE(node->isVisible());
    runToEnd(ToggleVisibility::create());
    EXPECT_TRUE(node->isVisible());
    runToEnd(Place::create(Vec2(7, 8)));
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    int calls = 0;
    // An instant has no length but still needs one step, so it ends in frame 1.
    EXPECT_EQ(runToEnd(CallFunc::create([&] { ++calls; })), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(InstantTest, RemoveSelfTakesTheNodeOffItsParent)
{
    // The cleanup flag must make no difference to the removal. The node is used again in the
    // second round, which works because the first left it without a parent.
    for (bool cleanup : {true, false}) {
        RefPtr<Node> parent = Node::create();
        parent->addChild(node.get());
        runToEnd(RemoveSelf::create(cleanup));
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
    }
}

TEST_F(InstantTest, BlinkTogglesAndRestoresVisibility)
{
    start(Blink::create(1, 2));  // two blinks of 30 frames, hidden first
    std::vector<bool> seen;
    // These are steps between looks, at frames 10, 25, 40 and 55. A blink hides the node for its
    // first 15 frames and shows it for the next 15.
    for (int f : {10, 15, 15, 15}) {
        frames(f);
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    // Frames 56 to 60: || stops at the first frame that reports the end, so no frame is stepped
    // after it.
    EXPECT_TRUE(frame() || frame() || frame() || frame() || frame());
    EXPECT_TRUE(node->isVisible());

    // Stopped after one step, while the node is hidden, a blink has to bring back the visibility
    // it found at the start.
    RefPtr<Action> stopped = Blink::create(1, 3);
    stopped->startWithTarget(node.get());
    stopped->step(kFrame);
    EXPECT_FALSE(node->isVisible());
    stopped->stop();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ReverseUndoesARelativeSequence)
{
    node->setPosition(5, 6);
    node->setScale(1.5f);
    node->setRotation(10);
    node->setColor(Color3B(100, 100, 100));
    auto* there = Sequence::create(MoveBy::create(0.5f, Vec2(30, 40)), ScaleBy::create(0.25f, 2),
                                   Spawn::create(RotateBy::create(0.5f, 90), TintBy::create(0.5f, 50, -50, 0)),
                                   JumpBy::create(0.5f, Vec2(10, 0), 20, 2),
                                   BezierBy::create(0.5f, {Vec2(0, 10), Vec2(10, 10), Vec2(10, 0)}),
                                   Repeat::create(MoveBy::create(0.1f, Vec2(1, 1)), 3), DelayTime::create(0.1f));
    // Built before the original runs, and held by a RefPtr since it is needed only after that run.
    RefPtr<Sequence> back = there->reverse();
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->getDuration(), there->getDuration());
    runToEnd(there);
    // Across: 5 + 30 + 10 + 10 + 3 * 1 = 58. Up: 6 + 40 + 3 * 1 = 49, as the jump and the curve
    // end at the height they began.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(58, 49), 1e-3f));
    runToEnd(back.get());
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(5, 6), 1e-3f));
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3);
    // The tint goes to 150 and 50 and back. It stays inside 0 to 255, so nothing is lost to
    // clamping on the way there.
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
}

TEST_F(ActionTest, CloneRunsIndependentlyOfTheOriginal)
{
    RefPtr<Sequence> original =
        Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), FadeOut::create(0.5f), RotateBy::create(0.5f, 45));
    RefPtr<Sequence> copy = original->clone();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    RefPtr<Node> other = Node::create();
    original->startWithTarget(other.get());
    // One long step of 20 frames is 1/3 s, two thirds of the 0.5 s move, which puts `other` at
    // 6.667. The fade behind it hasn't begun, so its opacity stays 255.
    original->step(kFrame * 20);
    // The clone starts from its own beginning, 3 * 0.5 s = 90 frames, although the original is
    // already partway on another node.
    EXPECT_EQ(runToEnd(copy.get()), 90);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(other->getPositionX(), 6.667f, 1e-2);
    EXPECT_EQ(other->getOpacity(), 255);
    // The original is still mid-run, so it is stopped while its node exists.
    original->stop();
}

TEST(ActionErrors, BadInputIsLoggedAndGivesNothing)
{
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
    // Absolute moves have no reverse; a sequence holding one has none either.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 0)), MoveTo::create(1, Vec2()))->reverse(), nullptr);
    // A null between two actions is skipped and doesn't end the list: both delays are kept, for 1
    // + 2 = 3 s.
    auto* seq = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(2), nullptr);
    EXPECT_EQ(seq->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(seq->getDuration(), 3);
    // The exact count fails on a message that is missing as well as on one logged twice.
    EXPECT_EQ(lines.size(), 7u);
    // The sink writes to the local `lines`, so it has to go before the test returns.
    setLogSink(previous);
    AutoreleasePool::getInstance()->drain();
}

}  // namespace
}  // namespace kiln::testing
