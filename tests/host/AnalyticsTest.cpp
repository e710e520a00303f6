/*
 * Sends two screen events and one session end through Analytics, then compares what Analytics
 * recorded with what a Trace listener heard while they were sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Analytics.h"
#include "DeviceInfo.h"
#include "HostTest.h"
#include "kiln/base/Trace.h"

namespace {

TEST_F(HostTest, AnalyticsRecordsAndTracesScreenEvents)
{
    std::vector<std::string> traced;
    int id = kiln::Trace::getInstance()->addListener([&](const nlohmann::json& e) {
        if (e["ev"] == "analytics")
            traced.push_back(e["name"]);
    });
    Analytics::sendScreenEvent("food0.0_bakewise_home");
    Analytics::sendScreenEvent("food0.0_bakewise_classiccookie");
    Analytics::endSession();
    // The listener holds a reference to the local vector, so it has to go before the test returns.
    kiln::Trace::getInstance()->removeListener(id);

    const std::vector<std::string> names{"food0.0_bakewise_home", "food0.0_bakewise_classiccookie"};
    EXPECT_EQ(Analytics::getScreenEvents(), names);
    EXPECT_EQ(traced, names);
    EXPECT_EQ(Analytics::getEndSessionCount(), 1);
    EXPECT_FLOAT_EQ(DeviceInfo::getDiagonal(), 6.0f);
}

}  // namespace
