/*
 * Feeds timed input lines to InputScript and checks the events that come out, the lines it refuses
 * and what it logs. Text goes through parse() or, from a file, load(); events() then gives the
 * result ordered by frame. Tests that expect complaints swap the process-wide log sink for one
 * that fills a local vector, and must put the old sink back before that vector is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InputScript.h"
#include "kiln/base/Log.h"

using desktop::InputEvent;
using desktop::InputScript;
using Verb = InputEvent::Verb;

// A time is multiplied by 60 and rounded to the nearest frame, but never below 1. So 0.0083 s is
// 0.498 and still gives frame 1, 0.025 s is 1.5 and gives 2, and 2.0083 s and 2.0084 s fall on
// either side of 120.5.
TEST(InputScript, TimesRoundToFrames)
{
    struct Case {
        double seconds;
        long long frame;
    };
    const Case cases[] = {{0, 1}, {0.001, 1}, {0.0083, 1}, {0.009, 1}, {0.025, 2},
                          {1.0, 60}, {1.5, 90}, {2.0083, 120}, {2.0084, 121}, {10, 600}};
    for (const Case& c : cases)
        EXPECT_EQ(InputScript::frameForTime(c.seconds), c.frame) << c.seconds;
}

TEST(InputScript, EveryVerbParses)
{
    InputScript s;
    ASSERT_TRUE(s.parse("# a comment\n"
                        "\n"
                        "0.5 down 1 10 20\n"
                        "0.5 move 1 11.5 21\n"
                        "0.5 up 1 12 22\n"
                        "0.6 cancel 2 3 4\n"
                        "1 tapnode #3\n"
                        "1 tapnode pic:start.png  # the start button\n"
                        "1 tapnode playButton\n"
                        "2 back\n"
                        "2 background\n"
                        "3 foreground\n"
                        "3 shot home\n"
                        "3 dump\n"));
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 15u);  // each tapnode also gives its up, six frames on
    EXPECT_EQ(e[0].verb, Verb::DOWN);
    EXPECT_EQ(e[0].frame, 30);
    EXPECT_EQ(e[0].id, 1);
    EXPECT_FLOAT_EQ(e[0].x, 10);
    EXPECT_FLOAT_EQ(e[0].y, 20);
    EXPECT_EQ(e[1].verb, Verb::MOVE);
    EXPECT_FLOAT_EQ(e[1].x, 11.5f);
    EXPECT_EQ(e[2].verb, Verb::UP);
    EXPECT_EQ(e[3].verb, Verb::CANCEL);
    EXPECT_EQ(e[3].frame, 36);
    EXPECT_EQ(e[4].verb, Verb::TAP_NODE);
    EXPECT_EQ(e[4].frame, 60);
    // The hash that begins a tag selector is kept, while the hash after the picture name on the
    // next script line starts a comment and is dropped with the spaces before it.
    EXPECT_EQ(e[4].text, "#3");
    EXPECT_EQ(e[5].text, "pic:start.png");
    EXPECT_EQ(e[6].text, "playButton");
    // The three ups land in frame 60 + 6 = 66, in the order of their presses, so event i belongs
    // to event i - 3. Both halves carry the number of the one line they came from.
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(e[i].verb, Verb::TAP_NODE_UP);
        EXPECT_EQ(e[i].frame, 66);
        EXPECT_EQ(e[i].line, e[i - 3].line);
    }
    EXPECT_EQ(e[10].verb, Verb::BACK);
    EXPECT_EQ(e[11].verb, Verb::BACKGROUND);
    EXPECT_EQ(e[12].verb, Verb::FOREGROUND);
    EXPECT_EQ(e[13].verb, Verb::SHOT);
    EXPECT_EQ(e[13].text, "home");
    EXPECT_EQ(e[14].verb, Verb::DUMP);
    // Comment lines and blank lines count towards the line number, though they give no event.
    EXPECT_EQ(e[14].line, 14);
    EXPECT_EQ(s.lastFrame(), 180);
}

TEST(InputScript, TapIsDownThenUpSixFramesLaterInFileOrder)
{
    InputScript s;
    // The tap's up lands in frame 66, where another line already waits; the
    // lines of one frame stay in file order.
    ASSERT_TRUE(s.parse("1.0 tap 100 200\n"
                        "1.1 down 1 5 5\n"
                        "1.1 up 1 5 5\n"
                        "0.5 back\n"));
    const auto& e = s.events();
    ASSERT_EQ(e.size(), 5u);
    // The last line of the script comes first, because 0.5 s is frame 30 and events are ordered by
    // frame before file order.
    EXPECT_EQ(e[0].verb, Verb::BACK);
    EXPECT_EQ(e[0].frame, 30);
    EXPECT_EQ(e[1].verb, Verb::DOWN);
    EXPECT_EQ(e[1].frame, 60);
    // A tap line names no finger, so its events carry a fixed id.
    EXPECT_EQ(e[1].id, InputScript::kTapFinger);
    EXPECT_EQ(e[2].verb, Verb::UP);
    EXPECT_EQ(e[2].frame, 66);
    EXPECT_FLOAT_EQ(e[2].x, 100);
    EXPECT_FLOAT_EQ(e[2].y, 200);
    EXPECT_EQ(e[3].frame, 66);
    EXPECT_EQ(e[3].verb, Verb::DOWN);
    EXPECT_EQ(e[3].id, 1);
    EXPECT_EQ(e[4].verb, Verb::UP);
    EXPECT_EQ(e[4].id, 1);
}

TEST(InputScript, BadLinesAreLoggedWithTheirNumberAndSkipped)
{
    std::vector<std::string> logged;
    kiln::LogSink old = kiln::setLogSink([&](const std::string& l) { logged.push_back(l); });
    InputScript s;
    // One bad line makes the result false, but parsing goes on and the good lines still give
    // events.
    bool clean = s.parse("1 tap 10 10\n"
                         "soon tap 1 1\n"     // 2: bad time
                         "-1 back\n"          // 3: negative time
                         "1 jump 3\n"         // 4: unknown verb
                         "1 down 0 5\n"       // 5: too few
                         "1 tap 1 2 3\n"      // 6: too many
                         "1 down x 1 1\n"     // 7: bad finger
                         "1 move 0 a b\n"     // 8: bad point
                         "1 shot ../x\n"      // 9: a path
                         "2\n"                // 10: no verb
                         "1.6e17 back\n"      // 11: a frame number beyond 64 bits
                         "31536001 back\n"    // 12: beyond a year
                         "1 tap 1000001 5\n"  // 13: beyond a million points
                         "1 up 0 5 -1e7\n"    // 14
                         "31536000 dump\n"    // a year, and a million points, are good
                         "1 move 0 -1000000 1e6\n",
                         "play.txt");
    kiln::setLogSink(old);
    EXPECT_FALSE(clean);
    EXPECT_EQ(s.badLines(), 13);
    ASSERT_EQ(s.events().size(), 4u);  // the tap's two halves, the move and the dump
    // The move is on the last line but shares frame 60 with the tap's down, so it comes before the
    // tap's up in frame 66.
    EXPECT_EQ(s.events()[1].verb, Verb::MOVE);
    EXPECT_FLOAT_EQ(s.events()[1].x, -1e6f);
    EXPECT_EQ(s.events()[3].verb, Verb::DUMP);
    EXPECT_EQ(s.events()[3].frame, 31536000LL * 60);
    ASSERT_EQ(logged.size(), 13u);
    // The bad lines are numbers 2 to 14 without a gap, so message i must name line i + 2.
    for (int i = 0; i < 13; ++i)
        EXPECT_NE(logged[i].find("play.txt:" + std::to_string(i + 2) + ":"), std::string::npos) << logged[i];
}

TEST(InputScript, AByteOrderMarkIsSkippedAndLongBadLinesAreQuotedShort)
{
    std::vector<std::string> logged;
    kiln::LogSink old = kiln::setLogSink([&](const std::string& l) { logged.push_back(l); });
    InputScript s;
    const std::string longWord(1000, 'x');
    // Two-byte characters, so a cut in the middle of one would show.
    std::string utf8;
    for (int i = 0; i < 300; ++i)
        utf8 += u8"\u00e9";
    const std::string mark = "\xEF\xBB\xBF";
    // Only the first line gives an event. The second mark sticks to its "1" and spoils the time,
    // and the other three lines are bad as well, which makes four messages.
    bool clean = s.parse(mark + "0.5 back\n" +
                         mark + "1 back\n" +  // only at the very start
                         "1 jump " + longWord + "\n" +
                         longWord + " back\n" +
                         "1 tap " + utf8 + " 1\n",
                         "play.txt");
    kiln::setLogSink(old);
    EXPECT_FALSE(clean);
    ASSERT_EQ(s.events().size(), 1u);
    EXPECT_EQ(s.events()[0].verb, Verb::BACK);
    EXPECT_EQ(s.events()[0].frame, 30);
    ASSERT_EQ(logged.size(), 4u);
    for (const std::string& line : logged) {
        // The limit counts characters but size() counts bytes, and the characters used here take
        // up to two. The 120 leaves room for the file name, line number and wording.
        EXPECT_LT(line.size(), 2 * InputScript::kQuotedCharacters + 120) << line.size();
        EXPECT_EQ(line.find(std::string(201, 'x')), std::string::npos);
    }
    const std::string& cut = logged[3];  // 6 + 194 characters of the line, then "..."
    EXPECT_NE(cut.find("line skipped: 1 tap "), std::string::npos);
    // The quote is 200 characters: "1 tap " takes 6 and leaves 194, each of two bytes. The last 2
    // * 194 + 3 bytes must therefore be whole characters and the dots; a cut inside a character
    // would shift them.
    EXPECT_EQ(cut.substr(cut.size() - 3 - 2 * 194), [&] {
        std::string e;
        for (int i = 0; i < 194; ++i)
            e += u8"\u00e9";
        return e + "...";
    }());
    EXPECT_EQ(InputScript::quoted("short"), "short");
    // Exactly 200 characters are quoted whole, with no dots.
    EXPECT_EQ(InputScript::quoted(std::string(200, 'y')), std::string(200, 'y'));
}

namespace {

// The process's peak resident memory since the last reset, in KiB; -1 when
// this system cannot tell.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number follows the six characters of the label; atol skips the blanks before it and
    // stops at the unit.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// On Linux, writing 5 here sets the peak back to the present use. The stream is a temporary, so it
// is closed, and the write done, before the function returns. The result is false where the file
// cannot be opened.
bool resetPeakResident() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

}  // namespace

TEST(InputScript, ALargeScriptIsNotHeldInMemory)
{
    // 24 MB of comments and a few events, in long lines.
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("big-script-" + std::to_string(::getpid()) + ".txt");
    {
        // The inner block closes the stream, so the whole script is on disk before it is loaded.
        std::ofstream out(path, std::ios::binary);
        const std::string comment = "# " + std::string(8 * 1024, 'c') + "\n";
        // 3072 comment lines of 8 KiB make 24 MiB. An event follows comments 0, 1024 and 2048,
        // hence the three events expected below.
        for (int i = 0; i < 3 * 1024; ++i)
            out << comment << (i % 1024 == 0 ? "1 back\n" : "");
    }
    // The reset comes after the writing, so memory used to build the file does not raise the
    // starting peak and hide growth in load().
    if (!resetPeakResident() || peakResidentKiB() < 0)
        GTEST_SKIP() << "peak memory cannot be measured here";
    const long before = peakResidentKiB();
    InputScript s;
    EXPECT_TRUE(s.load(path.string()));
    const long grown = peakResidentKiB() - before;
    std::filesystem::remove(path);
    EXPECT_EQ(s.events().size(), 3u);
    EXPECT_LT(grown, 6 * 1024) << "KiB";  // a quarter of the script
}

TEST(InputScript, AMissingFileOrAFolderIsLogged)
{
    // A folder is a case of its own: it exists, and on Linux it can be opened for reading, but
    // reading from it fails. Both paths must give exactly one message.
    for (const std::string& path : {std::string("/nonexistent/script.txt"), ::testing::TempDir()}) {
        std::vector<std::string> logged;
        kiln::LogSink old = kiln::setLogSink([&](const std::string& l) { logged.push_back(l); });
        InputScript s;
        EXPECT_FALSE(s.load(path)) << path;
        kiln::setLogSink(old);
        EXPECT_TRUE(s.events().empty());
        ASSERT_EQ(logged.size(), 1u) << path;
        EXPECT_NE(logged[0].find(path), std::string::npos);
    }
}
