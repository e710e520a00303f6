// Frame-exact timing of actions and of their containers' hand-overs.
#include <cmath>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActionTestSupport.h"

namespace kiln::testing {
namespace {

// One row of the timing table. The action comes from a function, so it is created inside the test
// that runs it and not while the table is being set up.
struct TimingCase {
    const char* name;
    std::function<Action*()> make;
    // Counted from 1: a 5 s delay at 60 frames a second ends in frame 300.
    int lastFrame;
};
// GoogleTest finds this through the argument's namespace and uses it to show the case by name in
// place of its raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// Many short delays in a row show whether rounding piles up: 53 * 0.1 s is 5.3 s and must end in
// frame 318, although 0.1 has no exact float value.
Sequence* delays(int count, float each)
{
    std::vector<FiniteTimeAction*> list;
    for (int i = 0; i < count; ++i)
        list.push_back(DelayTime::create(each));
    return Sequence::create(list);
}

class TimingTable : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTable, FinishesInTheExpectedFrame)
{
    // An action that doesn't finish gives -1 here, so it fails the comparison and doesn't hang the
    // test.
    EXPECT_EQ(runToEnd(GetParam().make()), GetParam().lastFrame);
}

// Expected frames are the total time * 60, rounded up. A spawn lasts as long as its longest child
// (2 s, 120 frames), a speed of 2 halves the time (1 s, 30 frames), and zero-length actions still
// need one step, hence frame 1.
INSTANTIATE_TEST_SUITE_P(
    Actions, TimingTable,
    ::testing::Values(
        TimingCase{"delay_5s", [] { return DelayTime::create(5.0f); }, 300},
        TimingCase{"move_2s", [] { return MoveBy::create(2.0f, Vec2(10, 0)); }, 120},
        TimingCase{"frames_53_at_0_1s", [] { return delays(53, 0.1f); }, 318},
        TimingCase{"sequence_1_1", [] { return Sequence::create(DelayTime::create(1), DelayTime::create(1)); }, 120},
        // 6 x 0.17 s = 1.02 s: hand-overs inside frames carry their surplus.
        TimingCase{"sequence_6_at_0_17s", [] { return delays(6, 0.17f); }, 62},
        TimingCase{"nested_sequences",
                   [] {
                       return Sequence::create(Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f)),
                                               Sequence::create(DelayTime::create(1)));
                   },
                   120},
        TimingCase{"spawn_longest",
                   [] { return Spawn::create(DelayTime::create(1), DelayTime::create(2), nullptr); }, 120},
        TimingCase{"repeat_4_x_0_5s", [] { return Repeat::create(DelayTime::create(0.5f), 4); }, 120},
        TimingCase{"repeat_of_sequence",
                   [] {
                       // Three rounds of 0.25 + 0.25 s make 1.5 s, or 90 frames.
                       return Repeat::create(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f)), 3);
                   },
                   90},
        TimingCase{"eased_1s", [] { return EaseSineOut::create(MoveBy::create(1, Vec2(1, 1))); }, 60},
        TimingCase{"speed_2_of_1s", [] { return Speed::create(DelayTime::create(1), 2); }, 30},
        TimingCase{"zero_sequence_of_calls",
                   [] { return Sequence::create(CallFunc::create([] {}), CallFunc::create([] {})); }, 1},
        TimingCase{"zero_turn", [] { return RotateBy::create(0, 60); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A log of (frame, label) written by calls inside the action under test.
class HandOverTest : public ActionTest {
protected:
    CallFunc* mark(const std::string& label)
    {
        // frameNumber() is read when the call runs, not when the mark is made. The counter goes up
        // before the step, so a call in the very first step logs frame 1.
        return CallFunc::create([this, label] { log.emplace_back(frameNumber(), label); });
    }
    std::vector<std::pair<int, std::string>> log;
};

TEST_F(HandOverTest, SequenceHandsOverWithoutLosingOrAddingFrames)
{
    // Calls run in the frame their time is reached, in order; frames are
    // those whose elapsed time first reaches 0.5, 0.75, 1.25, 1.42, 1.7533.
    auto* seq = Sequence::create(mark("a"), DelayTime::create(0.5f), mark("b"), mark("c"),
                                 DelayTime::create(0.25f),
                                 Sequence::create(mark("d"), DelayTime::create(0.5f), mark("e")), mark("f"),
                                 DelayTime::create(0.17f), mark("g"), DelayTime::create(1.0f / 3), mark("h"));
    // The delays add up to 1.7533 s, which is 105.2 frames, so the end falls in frame 106. In the
    // same way "g" at 1.42 s is 85.2 frames and lands in 86.
    EXPECT_EQ(runToEnd(seq), 106);
    std::vector<std::pair<int, std::string>> expected{{1, "a"},  {30, "b"}, {30, "c"}, {45, "d"},
                                                      {75, "e"}, {75, "f"}, {86, "g"}, {106, "h"}};
    EXPECT_EQ(log, expected);
}

TEST_F(HandOverTest, IntervalChildGetsOneUpdatePerFrameOfItsOwn)
{
    // The move after the delay takes its first step in frame 31 and its last
    // (t = 1) in frame 90: 60 updates, none at the hand-over.
    auto* seq = Sequence::create(DelayTime::create(0.5f), MoveBy::create(1, Vec2(60, 0)), mark("end"));
    start(seq);
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    frame();
    // 60 units over 60 frames make one unit per update.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-3);
    // This brings the count to 30 + 1 + 58 = 89, one frame short of the end, with the node near x
    // = 59.
    frames(58);
    EXPECT_LT(node->getPositionX(), 60);
    EXPECT_TRUE(frame());
    EXPECT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(log, (std::vector<std::pair<int, std::string>>{{90, "end"}}));
}

TEST_F(HandOverTest, InstantsInsideSpawnsAndZeroLengthSequencesRunWhenReached)
{
    // The call in the spawn runs in the first frame, but the spawn holds the sequence until its
    // delay ends in frame 30. The inner sequence has no length, so "x" and "y" both run in that
    // same frame.
    auto* seq = Sequence::create(Spawn::create(mark("spawned"), DelayTime::create(0.5f)),
                                 Sequence::create(mark("x"), mark("y")), DelayTime::create(0.5f), mark("z"));
    EXPECT_EQ(runToEnd(seq), 60);
    std::vector<std::pair<int, std::string>> expected{{1, "spawned"}, {30, "x"}, {30, "y"}, {60, "z"}};
    EXPECT_EQ(log, expected);
}

TEST_F(HandOverTest, ZeroDurationActionsCompleteInAZeroStep)
{
    // What the action manager does when such an action is run on the stage.
    auto* seq = Sequence::create(mark("a"), RotateBy::create(0, 60), mark("b"));
    start(seq);
    // A single step of no time at all has to carry the sequence through all three children.
    EXPECT_TRUE(frame(0));
    EXPECT_EQ(node->getRotation(), 60);
    EXPECT_EQ(log.size(), 2u);
}

struct CycleCase {
    const char* name;
    float period;
};
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// Joins the frame log of HandOverTest with a period taken from the table below.
class RepeatCarry : public HandOverTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(RepeatCarry, ForeverFiresOnTheFrameEachCycleEndsWithNoDrift)
{
    // Cycle k ends in the first frame whose time reaches k * period.
    const float period = GetParam().period;
    start(RepeatForever::create(Sequence::create(DelayTime::create(period), mark("tick"))));
    const int cycles = 400;
    // For 0.17 s this is 400 * 0.17 * 60 = 4080 frames. The small amount taken off keeps a product
    // that rounding left just above a whole number from being pushed to the next frame.
    const int lastFrame = static_cast<int>(std::ceil(cycles * period * 60 - 1e-3));
    // A forever repeat must not report that it is done, however many cycles have passed.
    for (int i = 0; i < lastFrame; ++i)
        ASSERT_FALSE(frame());
    ASSERT_EQ(log.size(), static_cast<size_t>(cycles));
    for (int k = 1; k <= cycles; ++k) {
        // With 0.17 s, cycle 1 ends at 10.2 frames, so in frame 11, and cycle 2 at 20.4, so in
        // frame 21. Were the surplus dropped, each cycle would take 11 frames and the 400th would
        // end in frame 4400, not 4080.
        int expected = static_cast<int>(std::ceil(k * static_cast<double>(period) * 60 - 1e-3));
        ASSERT_EQ(log[k - 1].first, expected) << "cycle " << k;
    }
}

// The periods are 60, 21 and 10.2 frames long; only the last has a surplus to carry from cycle to
// cycle.
INSTANTIATE_TEST_SUITE_P(Periods, RepeatCarry,
                         ::testing::Values(CycleCase{"whole_second", 1.0f}, CycleCase{"frame_aligned", 0.35f},
                                           CycleCase{"between_frames", 0.17f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandOverTest, RepeatedRelativeActionsAddUpAndCallsLandOnTheirFrames)
{
    auto* inner = Sequence::create(MoveBy::create(0.25f, Vec2(10, 0)), mark("lap"));
    // Eight laps of 0.25 s are 2 s, or 120 frames. Each lap moves on from where the last one left
    // the node, giving 8 * 10 = 80.
    EXPECT_EQ(runToEnd(Repeat::create(inner, 8)), 120);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-4);
    ASSERT_EQ(log.size(), 8u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(log[k].first, 15 * (k + 1));
}

TEST_F(HandOverTest, NestedRepeatsInsideForeverKeepTheirFrames)
{
    // One outer cycle is 2 * 0.25 + 0.5 = 1 s: "q" in its frames 15 and 30, "lap" in its frame 60.
    start(RepeatForever::create(
        Sequence::create(Repeat::create(Sequence::create(DelayTime::create(0.25f), mark("q")), 2),
                         DelayTime::create(0.5f), mark("lap"))));
    frames(600);
    std::vector<int> quarters, laps;
    for (auto& [f, label] : log)
        (label == "q" ? quarters : laps).push_back(f);
    ASSERT_EQ(laps.size(), 10u);
    for (size_t k = 0; k < laps.size(); ++k) {
        EXPECT_EQ(laps[k], 60 * static_cast<int>(k + 1));
        // Each lap has two quarter marks, so lap k owns entries 2k and 2k + 1; for k = 1 these are
        // frames 75 and 90.
        EXPECT_EQ(quarters[2 * k], 60 * static_cast<int>(k) + 15);
        EXPECT_EQ(quarters[2 * k + 1], 60 * static_cast<int>(k) + 30);
    }
}

// A callback that stops the sequence running it from deep inside and drops
// the last reference to it: the sequence lives until its step is over.
TEST_F(HandOverTest, CallbackStoppingItsOwnSequenceEndsItCleanly)
{
    // Its destructor reports when the callback holding it is destroyed, and with it the sequence.
    // The bool is shared separately, so it can still be read after the Flag is gone.
    struct Flag {
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        ~Flag() { *alive = false; }
    };
    auto flag = std::make_shared<Flag>();
    std::shared_ptr<bool> alive = flag->alive;
    RefPtr<Sequence> holder;
    int frameNo = 0;
    std::vector<int> calls;
    bool aliveDuringCall = false;
    auto* seq = Sequence::create(DelayTime::create(0.5f),
                                 Repeat::create(Sequence::create(CallFunc::create([&, flag] {
                                                                     calls.push_back(frameNo);
                                                                     // The first round returns early, so the stop comes
                                                                     // in the second, when the repeat is already under
                                                                     // way.
                                                                     if (calls.size() < 2)
                                                                         return;
                                                                     holder->stop();
                                                                     holder.reset();
                                                                     // Read after the last outside reference was dropped:
                                                                     // the sequence must still exist while its own step
                                                                     // is on the call stack.
                                                                     aliveDuringCall = *alive;
                                                                 }),
                                                                 DelayTime::create(0.25f)),
                                                5),
                                 mark("never"));
    // Leaves the copy captured by the callback as the only owner of the flag.
    flag.reset();
    holder = seq;
    seq->startWithTarget(node.get());
    AutoreleasePool::getInstance()->drain();  // now `holder` is the only owner
    while (holder && frameNo < 100) {
        ++frameNo;
        // A plain pointer on purpose: a RefPtr here would keep the sequence alive and hide what is
        // being tested.
        Sequence* raw = holder.get();
        raw->step(kFrame);
    }
    // The first call comes after the 0.5 s delay, in frame 30, and the second 0.25 s later, in
    // frame 45.
    EXPECT_EQ(calls, (std::vector<int>{30, 45}));
    EXPECT_TRUE(aliveDuringCall);
    EXPECT_FALSE(*alive);
    EXPECT_TRUE(log.empty());
}

TEST_F(HandOverTest, CallbackMayStartItsOwnSequenceAgain)
{
    RefPtr<Sequence> seq;
    int runs = 0;
    // Only the first run starts the sequence again, from inside its own step in frame 30. That
    // pass must not go on to "after"; the second pass does, in frame 60, with the node moved by 10
    // twice.
    seq = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] {
                               if (++runs == 1)
                                   seq->startWithTarget(node.get());
                           }),
                           mark("after"));
    EXPECT_EQ(runToEnd(seq.get()), 60);
    EXPECT_EQ(runs, 2);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-4);
    EXPECT_EQ(log, (std::vector<std::pair<int, std::string>>{{60, "after"}}));
    seq.reset();
}

}  // namespace
}  // namespace kiln::testing
