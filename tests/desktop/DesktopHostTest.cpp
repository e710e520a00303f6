#include <gtest/gtest.h>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "DeviceInfo.h"
#include "RuntimePermissionManager.h"
#include "VKXInternalLibManager.h"

TEST(DesktopHost, CommandLineSettingsReachTheHostServices)
{
    desktop::Options options;
    std::string error;
    ASSERT_TRUE(desktop::CommandLine::parse({"--permissions", "refuse", "--album", "/tmp/album-here", "--diagonal", "7.5"},
                                            options, error, false));
    desktop::DesktopHost host(options);
    host.applyHostSettings();
    EXPECT_FALSE(RuntimePermissionManager::getInstance()->getAnswer());
    EXPECT_EQ(VKXInternalLibManager::getInstance()->getPicturesFolder(), "/tmp/album-here");
    EXPECT_FLOAT_EQ(DeviceInfo::getDiagonal(), 7.5f);

    // The defaults hand on the defaults.
    desktop::DesktopHost plain(desktop::Options{});
    plain.applyHostSettings();
    EXPECT_TRUE(RuntimePermissionManager::getInstance()->getAnswer());
    EXPECT_FLOAT_EQ(DeviceInfo::getDiagonal(), 6.0f);

    VKXInternalLibManager::getInstance()->reset();
    DeviceInfo::reset();
}
