// The easing curves and the easing actions built on them.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "ActionTestSupport.h"
#include "kiln/action/Tween.h"

namespace kiln::testing {
namespace {

// Checks easing curves as plain functions, then the actions that apply them to an inner action.
// One table gives each curve a known point and tests its ends; a second pairs an action factory
// with the curve it should follow, and the test plays the action on the fixture's node and
// compares positions, its reverse and its clone. The last tests wrap sequences and spawns, where
// curve values above 1 reach a container's children. Timing rests on 60 frames to a second, so a
// one-second action finishes on frame 60.
struct CurveCase {
    // Also becomes the suffix of the generated test name, so it must be unique in its table and
    // hold just letters, digits and underscores, hence "in_rate_1_2".
    const char* name;
    std::function<float(float)> curve;
    // The in-out curves are sampled at 0.25, because at 0.5 a symmetric curve gives 0.5 whatever
    // its shape.
    float at;
    float expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would print the raw bytes of the case.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, StartAtZeroEndAtOneAndPassTheKnownPoint)
{
    const auto& c = GetParam();
    // The ends are compared exactly, since a raw formula can miss them: 2^(10(t - 1)) gives 1/1024
    // at 0, not 0. An eased action relies on the exact 1 to land on its target.
    EXPECT_EQ(c.curve(0.0f), 0.0f);
    EXPECT_EQ(c.curve(1.0f), 1.0f);
    EXPECT_NEAR(c.curve(c.at), c.expected, 1e-5);
}

using namespace tween;
// Lambdas fix the rate or period, as a std::function<float(float)> cannot use a default argument
// of the function it wraps. Expected values follow from the formulas: rate 1.2 gives 0.5^1.2 =
// 0.4352753, and expo in-out at 0.25 is half of expo in at 0.5, 0.03125 / 2 = 0.015625.
INSTANTIATE_TEST_SUITE_P(
    Tween, Curves,
    ::testing::Values(CurveCase{"linear", linear, 0.3f, 0.3f},
                      CurveCase{"in_rate_2", [](float t) { return easeIn(t, 2); }, 0.5f, 0.25f},
                      CurveCase{"in_rate_1_2", [](float t) { return easeIn(t, 1.2f); }, 0.5f, 0.4352753f},
                      CurveCase{"out_rate_2", [](float t) { return easeOut(t, 2); }, 0.5f, 0.7071068f},
                      CurveCase{"in_out_rate_2", [](float t) { return easeInOut(t, 2); }, 0.25f, 0.125f},
                      CurveCase{"sine_in", sineIn, 0.5f, 0.2928932f},
                      CurveCase{"sine_out", sineOut, 0.5f, 0.7071068f},
                      CurveCase{"sine_in_out", sineInOut, 0.25f, 0.1464466f},
                      CurveCase{"quad_in", quadIn, 0.5f, 0.25f},
                      CurveCase{"quad_out", quadOut, 0.5f, 0.75f},
                      CurveCase{"quad_in_out", quadInOut, 0.25f, 0.125f},
                      CurveCase{"expo_in", expoIn, 0.5f, 0.03125f},
                      CurveCase{"expo_out", expoOut, 0.5f, 0.96875f},
                      CurveCase{"expo_in_out", expoInOut, 0.25f, 0.015625f},
                      CurveCase{"back_in", backIn, 0.5f, -0.0876975f},
                      CurveCase{"back_out", backOut, 0.5f, 1.0876975f},
                      CurveCase{"back_in_out", backInOut, 0.25f, -0.0996818f},
                      CurveCase{"bounce_in", bounceIn, 0.5f, 0.234375f},
                      CurveCase{"bounce_out", bounceOut, 0.5f, 0.765625f},
                      CurveCase{"bounce_in_out", bounceInOut, 0.25f, 0.1171875f},
                      CurveCase{"elastic_in", [](float t) { return elasticIn(t); }, 0.5f, -0.015625f},
                      CurveCase{"elastic_out", [](float t) { return elasticOut(t); }, 0.5f, 1.015625f},
                      CurveCase{"elastic_out_period_1", [](float t) { return elasticOut(t, 1); }, 0.5f, 1.03125f},
                      CurveCase{"elastic_in_out", [](float t) { return elasticInOut(t); }, 0.25f, -0.0078125f}),
    [](const auto& info) { return std::string(info.param.name); });

struct EaseCase {
    const char* name;
    // A factory instead of a finished action, so that nothing is created while the table is
    // registered and each test wraps its own fresh inner action.
    std::function<ActionEase*(ActionInterval*)> make;
    // Must use the same rate or period as make, or the position check compares two different
    // curves.
    std::function<float(float)> curve;
    // The reverse runs the mirrored curve, 1 - f(1 - t) (rate curves excepted).
    bool mirrored;
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class Eases : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(Eases, DriveTheInnerActionAlongTheirCurve)
{
    const auto& c = GetParam();
    ActionEase* ease = c.make(MoveBy::create(1, Vec2(100, 0)));
    ASSERT_NE(ease, nullptr);
    start(ease);
    // 15 frames are 0.25 of the second, so quad_in stands at 100 * 0.0625 = 6.25. The 44 that
    // follow make 59, leaving the finishing step to the single frame() below.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 100 * c.curve(0.25f), 1e-3);
    frames(44);
    EXPECT_TRUE(frame());
    EXPECT_EQ(node->getPositionX(), 100);

    RefPtr<ActionEase> back = ease->reverse();
    ASSERT_TRUE(back);
    if (c.mirrored) {
        // For quad_in at 0.2 the reverse must give 1 - 0.8 * 0.8 = 0.36, which is quad out at that
        // time.
        for (float t : {0.2f, 0.5f, 0.9f})
            EXPECT_NEAR(back->tween(t), 1 - c.curve(1 - t), 1e-5) << t;
    }
    // A clone that lost its rate or period would give another value here, for instance with the
    // rate of 1.2.
    RefPtr<ActionEase> copy = ease->clone();
    EXPECT_EQ(copy->tween(0.3f), ease->tween(0.3f));
}

// "elastic_out" creates its action without a period and compares it with 0.3, which pins the
// default; its neighbours pass 0.6 and 1 to show that a given period is used.
INSTANTIATE_TEST_SUITE_P(
    Actions, Eases,
    ::testing::Values(
        EaseCase{"in", [](ActionInterval* a) { return EaseIn::create(a, 1.2f); },
                 [](float t) { return easeIn(t, 1.2f); }, false},
        EaseCase{"out", [](ActionInterval* a) { return EaseOut::create(a, 2); },
                 [](float t) { return easeOut(t, 2); }, false},
        EaseCase{"in_out", [](ActionInterval* a) { return EaseInOut::create(a, 3); },
                 [](float t) { return easeInOut(t, 3); }, false},
        EaseCase{"sine_in", [](ActionInterval* a) { return EaseSineIn::create(a); }, sineIn, true},
        EaseCase{"sine_out", [](ActionInterval* a) { return EaseSineOut::create(a); }, sineOut, true},
        EaseCase{"sine_in_out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, sineInOut, true},
        EaseCase{"quad_in", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }, quadIn, true},
        EaseCase{"quad_out", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }, quadOut, true},
        EaseCase{"quad_in_out", [](ActionInterval* a) { return EaseQuadraticInOut::create(a); }, quadInOut, true},
        EaseCase{"expo_in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, expoIn, true},
        EaseCase{"expo_out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, expoOut, true},
        EaseCase{"expo_in_out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, expoInOut,
                 true},
        EaseCase{"back_in", [](ActionInterval* a) { return EaseBackIn::create(a); }, backIn, true},
        EaseCase{"back_out", [](ActionInterval* a) { return EaseBackOut::create(a); }, backOut, true},
        EaseCase{"back_in_out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, backInOut, true},
        EaseCase{"bounce_in", [](ActionInterval* a) { return EaseBounceIn::create(a); }, bounceIn, true},
        EaseCase{"bounce_out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, bounceOut, true},
        EaseCase{"bounce_in_out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, bounceInOut,
                 true},
        EaseCase{"elastic_in", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.6f); },
                 [](float t) { return elasticIn(t, 0.6f); }, true},
        EaseCase{"elastic_out", [](ActionInterval* a) { return EaseElasticOut::create(a); },
                 [](float t) { return elasticOut(t, 0.3f); }, true},
        EaseCase{"elastic_in_out", [](ActionInterval* a) { return EaseElasticInOut::create(a, 1); },
                 [](float t) { return elasticInOut(t, 1); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

using EasedContainers = ActionTest;

// Overshooting curves drive containers past their end and back; the
// children must still finish where they would without the easing.
TEST_F(EasedContainers, OvershootingSequenceAndSpawnEndWhereThePlainOnesDo)
{
    // The second move covers progress 0.5 to 1 and alone changes y, so overshoot shows there
    // enlarged: backOut(0.5) = 1.0877 corresponds to (1.0877 - 0.5) / 0.5 = 1.175 of that move.
    auto* seq = Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100)));
    start(EaseBackOut::create(seq));
    float peak = 0;
    while (!frame())
        peak = std::max(peak, node->getPositionY());
    // Easing bends progress within the second but must not change how long the action lasts.
    EXPECT_EQ(frameNumber(), 60);
    EXPECT_GT(peak, 105);  // the last move overshoots, then comes back
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 100), 1e-3f));

    // MoveBy is relative and the sequence left the node at (100, 100), so it goes back to the
    // origin for the x checks to hold.
    node->setPosition(0, 0);
    // The scale takes half as long as the move, so it has to stay at its target while the elastic
    // curve swings around 1 for the rest of the spawn.
    auto* spawn = Spawn::create(MoveBy::create(1, Vec2(100, 0)), ScaleTo::create(0.5f, 2));
    start(EaseElasticOut::create(spawn));
    peak = 0;
    while (!frame())
        peak = std::max(peak, node->getPositionX());
    EXPECT_GT(peak, 100);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getScale(), 2);
}

TEST_F(EasedContainers, CallsInsideAnEasedSequenceRunOnce)
{
    int first = 0, last = 0, lastFrame = 0;
    // The calls have no duration and sit at the very start and end of the sequence, the places
    // where a boundary could be skipped or crossed twice.
    auto* seq = Sequence::create(CallFunc::create([&] { ++first; }), DelayTime::create(1),
                                 CallFunc::create([&] { ++last, lastFrame = frameNumber(); }));
    EXPECT_EQ(runToEnd(EaseSineInOut::create(seq)), 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    // The closing call belongs to the finishing frame itself, neither one before nor one after it.
    EXPECT_EQ(lastFrame, 60);
}

}  // namespace
}  // namespace kiln::testing
