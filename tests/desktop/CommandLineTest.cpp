/*
 * Turns argument lists into Options and checks the fields, the refusals and the usage text. Lists
 * go through the parse helper, which fills an Options and an error string, and the fields are read
 * back from there. Seconds and frames meet in stopFrame(), which counts 60 frames to a second.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

using desktop::CommandLine;
using desktop::Options;

namespace {

// Display defaults to true, because a missing display turns headless on by itself and would hide
// whether the option did it.
bool parse(std::vector<std::string> args, Options& o, std::string& error, bool display = true)
{
    return CommandLine::parse(args, o, error, display);
}

}  // namespace

TEST(CommandLine, EveryOptionIsRead)
{
    Options o;
    std::string error;
    // The trace value is joined with "=", while the other values follow as the next argument, so
    // both spellings are covered.
    ASSERT_TRUE(parse({"--headless", "--frames", "30", "--input", "in.txt", "--trace=t.jsonl", "--shots",
                       "shots", "--shot-every", "10", "--assets", "a", "--writable", "w", "--seed", "42",
                       "--size", "1080x1920", "--permissions", "refuse", "--album", "al", "--diagonal", "7.5"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.stopFrame(), 30);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.shotsDir, "shots");
    EXPECT_EQ(o.shotEvery, 10);
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.writableDir, "w");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.permissions, Options::Permissions::REFUSE);
    EXPECT_EQ(o.albumDir, "al");
    EXPECT_DOUBLE_EQ(o.diagonal, 7.5);
}

TEST(CommandLine, DefaultsAndSeconds)
{
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.permissions, Options::Permissions::GRANT);
    EXPECT_DOUBLE_EQ(o.diagonal, 6.0);
    // With neither frames nor seconds given, the stop frame is -1.
    EXPECT_EQ(o.stopFrame(), -1);

    // 2.5 seconds times 60 gives frame 150.
    ASSERT_TRUE(parse({"--seconds", "2.5"}, o, error));
    EXPECT_EQ(o.stopFrame(), 150);
    // The largest values taken: a year, and 8192 pixels a side.
    ASSERT_TRUE(parse({"--seconds", "31536000", "--size", "8192x8192"}, o, error)) << error;
    // 31536000 * 60 is 1892160000, the same limit that the frames option has below.
    EXPECT_EQ(o.stopFrame(), 31536000LL * 60);
    // The seconds parsed into this Options earlier do not clash with the frames here; the two are
    // refused only within one command line.
    ASSERT_TRUE(parse({"--frames", "1892160000"}, o, error)) << error;
}

TEST(CommandLine, HeadlessWithoutDisplay)
{
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error, /*display=*/false));
    EXPECT_TRUE(o.headless);
    // The two flags differ here: headless says how the run will go, headlessAsked whether the
    // option was given.
    EXPECT_FALSE(o.headlessAsked);
}

TEST(CommandLine, WrongCommandLinesAreRefused)
{
    // Each entry is a whole command line. The limits are tried one step outside the accepted
    // range, such as 31536001 seconds or 8193 pixels.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},                     // no value
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "1", "--frames", "60"},
        {"--seconds", "1.6e17"},          // its frame count would not fit
        {"--seconds", "31536001"},        // beyond a year
        {"--frames", "1892160001"},
        {"--size", "8193x960"},
        {"--size", "640x8193"},
        {"--size", "640"},
        {"--size", "0x960"},
        {"--size", "640x960x2"},
        {"--permissions", "maybe"},
        {"--diagonal", "0"},
        {"--privacy-url", "file:///etc/passwd"},
        {"--privacy-url", ""},
        {"--shot-every", "0", "--shots", "d"},
        {"--shot-every", "5"},            // nowhere to put them
        {"--seed", "-1"},
        {"--headless=yes"},
        {"--frobnicate"},
    };
    for (const auto& args : bad) {
        // A fresh Options and error for each entry, so a message left by one cannot pass for the
        // next.
        Options o;
        std::string error;
        std::string joined;
        for (const auto& a : args)
            joined += a + " ";
        EXPECT_FALSE(parse(args, o, error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
    }
}

TEST(CommandLine, HelpGivesEachDefaultAndTheExitStatus)
{
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    const std::string usage = CommandLine::usage();
    // Each option's text, up to the next option, says what happens without it.
    const std::vector<std::string> options = {"--headless", "--frames", "--input", "--trace", "--shots ",
                                              "--shot-every", "--assets", "--writable", "--seed", "--size",
                                              "--permissions", "--album", "--diagonal", "--privacy-url"};
    for (const std::string& name : options) {
        size_t at = usage.find("  " + name);
        ASSERT_NE(at, std::string::npos) << name;
        // For the last option there is no next one, so next is npos; the length is then far too
        // large, and substr stops at the end of the text.
        size_t next = usage.find("\n  --", at + 1);
        EXPECT_NE(usage.substr(at, next - at).find("default"), std::string::npos) << name;
    }
    for (const char* status : {"0 when the run ends", "1 when it cannot start", "2 for a wrong command line"})
        EXPECT_NE(usage.find(status), std::string::npos) << status;
}
