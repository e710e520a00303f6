/*
 * Checks which addresses the URL opener accepts, what it logs when it refuses one, and how it
 * starts the external program. The fixture switches recording on, so accepted addresses can be
 * read back from a list, and swaps the log sink for one that collects lines. Two tests turn
 * recording off and name their own opener program, one a generated shell script and one a path
 * that does not exist. Recording, opener program and sink are process-wide, so TearDown puts them
 * back after each test.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/platform/UrlOpener.h"

using kiln::UrlOpener;

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UrlOpener::setRecording(true);
        UrlOpener::clearRecorded();
        oldSink = kiln::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        // The sink installed in SetUp captures `this`, so it has to be replaced before the fixture
        // is destroyed.
        kiln::setLogSink(oldSink);
        UrlOpener::setRecording(true);
        UrlOpener::setOpenerProgram("xdg-open");
        UrlOpener::clearRecorded();
        for (const auto& f : files)
            std::remove(f.c_str());
    }
    std::string tempPath()
    {
        // mkstemp fills in the X's and creates the file. Only the name is needed, so the
        // descriptor is closed at once and the name is queued for removal in TearDown.
        char path[] = "/tmp/kiln-url-XXXXXX";
        int fd = mkstemp(path);
        close(fd);
        files.push_back(path);
        return path;
    }

    std::vector<std::string> logged;
    std::vector<std::string> files;
    kiln::LogSink oldSink;
};

// Children of this process that have exited but were never collected.
int zombieChildren()
{
    int zombies = 0;
    DIR* proc = opendir("/proc");
    if (!proc)
        return 0;
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries that are not processes, and processes that ended since readdir, have no readable
        // stat file and are skipped.
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...; the name may hold spaces.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        // Cutting after the last ')' copes with brackets inside the name: "42 (a) b) Z 7 ..."
        // leaves " Z 7 ...", giving state "Z" and ppid "7".
        std::string state, ppid;
        rest >> state >> ppid;
        zombies += ppid == self && state == "Z";
    }
    closedir(proc);
    return zombies;
}

TEST_F(UrlOpenerTest, WebAddressesAreAcceptedAndRecorded)
{
    const std::vector<std::string> good = {"http://example.com", "https://example.com/privacy?x=1",
                                           "HTTPS://Example.com", "hTtP://a"};
    for (const auto& url : good)
        EXPECT_TRUE(UrlOpener::openURL(url)) << url;
    EXPECT_EQ(UrlOpener::recordedUrls(), good);
}

TEST_F(UrlOpenerTest, AnythingElseIsRefusedAndLogged)
{
    const std::vector<std::string> bad = {
        "file:///etc/passwd", "javascript:alert(1)", "-x",         "http://exa mple.com",
        "http://",            "ftp://example.com",   "",           " http://example.com",
        "http://a\nb",        "https://a\tb",        "http:/a",    "httpx://example.com",
        "http://a\x7f",       "mailto:someone@example.com",
    };
    for (const auto& url : bad)
        EXPECT_FALSE(UrlOpener::openURL(url)) << url;
    EXPECT_TRUE(UrlOpener::recordedUrls().empty());
    // One log line per refusal, in order, so index 8 below is the address with the newline, shown
    // as '?'.
    ASSERT_EQ(logged.size(), bad.size());
    EXPECT_EQ(logged[0], "openURL: refused \"file:///etc/passwd\"");
    // The log line stays one line.
    EXPECT_EQ(logged[8], "openURL: refused \"http://a?b\"");
}

TEST_F(UrlOpenerTest, TheOpenerGetsTheAddressAsOneArgumentAndIsReaped)
{
    // An opener that writes down the arguments it was given.
    std::string out = tempPath();
    std::string script = tempPath();
    {
        std::ofstream s(script);
        // Writes the argument count on the first line and the first argument on the second. The mv
        // makes the result appear under its final name in one step, so the polling loop cannot
        // read a half-written file.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " << out << ".tmp\nmv " << out << ".tmp "
          << out << "\n";
    }
    chmod(script.c_str(), 0700);
    std::remove(out.c_str());
    UrlOpener::setRecording(false);
    UrlOpener::setOpenerProgram(script);

    // Shell syntax in an address must arrive verbatim, not be run.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}/tmp/x);c=`id`|d";
    ASSERT_TRUE(UrlOpener::openURL(url));
    EXPECT_TRUE(UrlOpener::recordedUrls().empty());

    std::string count, arg;
    // The opener runs on its own, so its output is awaited for up to 500 rounds of 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && count.empty(); ++i) {
        std::ifstream in(out);
        std::getline(in, count);
        std::getline(in, arg);
        if (count.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);

    // Starts at 1 so that the loop looks at least once; the child may be collected some time after
    // its output appears.
    int zombies = 1;
    for (int i = 0; i < 500 && zombies > 0; ++i) {
        zombies = zombieChildren();
        if (zombies)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(UrlOpenerTest, AMissingOpenerIsLoggedAndReportsFailure)
{
    UrlOpener::setRecording(false);
    UrlOpener::setOpenerProgram("/nonexistent/kiln-opener");
    // A failed start is reported by the call itself, with no waiting needed.
    EXPECT_FALSE(UrlOpener::openURL("https://example.com"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("cannot start /nonexistent/kiln-opener"), std::string::npos);
}

}  // namespace
