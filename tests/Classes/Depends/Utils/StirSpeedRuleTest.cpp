// The stirring speed check both mixing screens share, as a table.
#include <gtest/gtest.h>

#include "Depends/Utils/StirSpeedRule.h"

namespace {

using Mode = StirSpeedRule::Mode;

TEST(StirSpeedRuleTest, TheSpeedDecidesSlowPerfectOrFastAndWhetherATimerArms)
{
    struct Case {
        float reported;
        bool fast;
        float speed;
        Mode mode;
        bool arms;
    };
    const Case cases[] = {
        {0.0f, false, 0.0f, Mode::Slow, false},
        {8.0f, false, 8.0f, Mode::Slow, false},  // exactly 8 is slow
        {8.0f, true, 8.0f, Mode::Slow, false},   // and clears the fast state
        {8.01f, false, 8.01f, Mode::Perfect, false},
        {8.5f, false, 8.5f, Mode::Perfect, false},  // exactly 8.5 arms nothing
        {8.51f, false, 8.51f, Mode::Perfect, true},
        {8.2f, true, 8.2f, Mode::Fast, false},
        {8.51f, true, 8.51f, Mode::Fast, true},
        {13.5f, true, 13.0f, Mode::Fast, true},  // capped at 13
        {40.0f, false, 13.0f, Mode::Perfect, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reported << (c.fast ? " fast" : ""));
        const StirSpeedRule::Verdict verdict = StirSpeedRule::kDefault.judge(c.reported, c.fast);
        EXPECT_FLOAT_EQ(verdict.speed, c.speed);
        EXPECT_EQ(verdict.mode, c.mode);
        EXPECT_EQ(verdict.arms, c.arms);
    }
    EXPECT_FLOAT_EQ(StirSpeedRule::kDefault.timerDelay, 0.6f);
}

TEST(StirSpeedRuleTest, AScreenWithOtherNumbersSetsItsOwn)
{
    StirSpeedRule rule = StirSpeedRule::kDefault;
    rule.slowAtMost = 5;
    rule.armAbove = 6;
    rule.cap = 7;
    EXPECT_EQ(rule.judge(5.5f, false).mode, Mode::Perfect);
    EXPECT_TRUE(rule.judge(6.5f, false).arms);
    EXPECT_FLOAT_EQ(rule.judge(9.0f, true).speed, 7.0f);
}

// The progress of one sample: v x f x 0.6666 x 2 / 30, either all in double
// or with v x f taken in single precision first.
TEST(StirSpeedRuleTest, APercentStepIsWorkedOutInTheGivenPrecision)
{
    EXPECT_EQ(StirSpeedRule::addPercent(0, 7.5f, 0.4),
              static_cast<float>(0.0 + 7.5 * 0.4 * 0.6666 * 2 / 30));
    EXPECT_EQ(StirSpeedRule::addPercent(12.25f, 13.0f, 0.3),
              static_cast<float>(12.25 + 13.0 * 0.3 * 0.6666 * 2 / 30));
    const float product = 7.3f * 0.4f;
    EXPECT_EQ(StirSpeedRule::addPercent(3.5f, 7.3f, 0.4, StirSpeedRule::Precision::FloatProduct),
              static_cast<float>(3.5 + static_cast<double>(product) * 0.6666 * 2 / 30));
    // The two ways part at some speeds: both are kept on purpose.
    EXPECT_NE(StirSpeedRule::addPercent(0, 5.00059986f, 0.4),
              StirSpeedRule::addPercent(0, 5.00059986f, 0.4, StirSpeedRule::Precision::FloatProduct));
}

}  // namespace
