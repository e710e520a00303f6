// The assertion log: a failed check is logged with where it failed, and the
// program goes on.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kiln/base/Log.h"

using platformtest::LogCapture;

TEST(Log, FailedAssertionNamesItsSourceAndTheProgramGoesOn)
{
    LogCapture capture;
    KILN_ASSERT_LOG(1 + 1 == 2, "never shown");
    EXPECT_TRUE(capture.lines().empty());

    const int line = __LINE__ + 1;
    KILN_ASSERT_LOG(false, "only RGBA8888 can be saved as image");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "Assert failed: only RGBA8888 can be saved as image");
    const std::string& where = capture.lines()[1];
    EXPECT_NE(where.find("LogTest.cpp"), std::string::npos) << where;
    EXPECT_NE(where.find("TestBody"), std::string::npos) << where;
    EXPECT_NE(where.find(std::to_string(line)), std::string::npos) << where;
}
