/*
 * Follows settings from the command line through DesktopHost into the services that the game
 * reads. Parsing fills an Options, the host is built from it, and applyHostSettings() hands the
 * values on. The services are shared by the whole process, so values set by one host stay until
 * something replaces them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "DeviceInfo.h"
#include "RuntimePermissionManager.h"
#include "VKXInternalLibManager.h"
#include "kiln/platform/UserDefault.h"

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
    // This has to overwrite the refusal and the 7.5 left by the first host, so a host that skipped
    // default values would fail here.
    plain.applyHostSettings();
    EXPECT_TRUE(RuntimePermissionManager::getInstance()->getAnswer());
    EXPECT_FLOAT_EQ(DeviceInfo::getDiagonal(), 6.0f);

    // Without this the diagonal and the album folder would carry over into later tests.
    VKXInternalLibManager::getInstance()->reset();
    DeviceInfo::reset();
}

TEST(DesktopHost, PrivacyAddressIsStoredForTheGame)
{
    // A store of its own, so no real settings file is touched.
    const std::string file = ::testing::TempDir() + "privacy_setting_test.xml";
    // A file left by an earlier run could already hold the key and break the hasKey check, so it
    // goes before the store is opened.
    std::remove(file.c_str());
    kiln::UserDefault::setFilePath(file);
    kiln::UserDefault* settings = kiln::UserDefault::getInstance();
    desktop::Options options;
    std::string error;
    // No option leaves the stored address alone.
    desktop::DesktopHost(options).applyHostSettings();
    EXPECT_FALSE(settings->hasKey("privacy_url"));

    ASSERT_TRUE(desktop::CommandLine::parse({"--privacy-url=https://example.net/p"}, options, error, false));
    EXPECT_EQ(options.privacyUrl, "https://example.net/p");
    desktop::DesktopHost(options).applyHostSettings();
    EXPECT_EQ(settings->getStringForKey("privacy_url"), "https://example.net/p");
    kiln::UserDefault::setFilePath("");
    std::remove(file.c_str());
}
