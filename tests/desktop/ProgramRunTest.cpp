#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the built program headless, as a player of scripts would.
namespace {

namespace fs = std::filesystem;

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::path(::testing::TempDir()) / ("bakewise-run-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Runs from `cwd` when one is given.
    int run(const std::string& args, const fs::path& cwd = {})
    {
        std::string command = std::string(cwd.empty() ? "" : "cd '" + cwd.string() + "' && ") + "'" +
                              BAKEWISE_PROGRAM + "' " + args + " >'" + (dir / "out.txt").string() + "' 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output()
    {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<nlohmann::json> readTrace(const fs::path& path)
    {
        std::vector<nlohmann::json> events;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            EXPECT_FALSE(e.is_discarded()) << line;
            EXPECT_TRUE(e.contains("frame") && e["frame"].is_number_integer()) << line;
            EXPECT_TRUE(e.contains("ev") && e["ev"].is_string()) << line;
            events.push_back(e);
        }
        return events;
    }
    fs::path dir;
};

}  // namespace

TEST_F(ProgramRunTest, HeadlessRunPlaysTheScriptIntoTheTrace)
{
    {
        std::ofstream script(dir / "play.txt");
        script << "# press, look for a node that is not there, describe the scene\n"
                  "0.5 tap 320 480\n"
                  "1.0 tapnode nothing_here\n"
                  "1.2 dump\n"
                  "1.25 shot look\n"
                  "1.3 bogus line\n"
                  "1.5 back\n";
    }
    fs::path trace = dir / "out" / "trace.jsonl";
    ASSERT_EQ(run("--headless --frames 120 --input '" + (dir / "play.txt").string() + "' --trace '" +
                  trace.string() + "' --writable '" + (dir / "writable").string() + "' --seed 7 --size 320x480" +
                  " --shots '" + (dir / "shots").string() + "' --shot-every 60"),
              0);
    std::vector<nlohmann::json> events = readTrace(trace);
    ASSERT_GE(events.size(), 3u);

    // The script's wrong line may be logged before it; the screen comes first.
    auto enter = std::find_if(events.begin(), events.end(), [](const nlohmann::json& e) { return e["ev"] == "enter"; });
    ASSERT_NE(enter, events.end());
    EXPECT_EQ((*enter)["frame"], 0);
    EXPECT_EQ((*enter)["depth"], 1);
    EXPECT_EQ(events.back()["ev"], "quit");
    EXPECT_EQ(events.back()["frame"], 120);

    bool sawMiss = false, sawDump = false, sawBadLine = false;
    for (const nlohmann::json& e : events) {
        EXPECT_NE(e["ev"], "scene_enter");
        if (e["ev"] == "log" && e["text"].get<std::string>().find("nothing_here") != std::string::npos) {
            sawMiss = true;
            EXPECT_EQ(e["frame"], 60);
        }
        if (e["ev"] == "log" && e["text"].get<std::string>().find(":6:") != std::string::npos)
            sawBadLine = true;
        if (e["ev"] == "dump") {
            sawDump = true;
            EXPECT_EQ(e["frame"], 72);
            EXPECT_EQ(e["tree"]["class"], "kiln::Scene");
            EXPECT_TRUE(e["tree"]["children"].is_array());
        }
    }
    EXPECT_TRUE(sawMiss);
    EXPECT_TRUE(sawDump);
    EXPECT_TRUE(sawBadLine);

    // Screenshots of the screen's size: every 60 frames, and the script's.
    for (const char* name : {"frame_000060.png", "frame_000120.png", "look.png"}) {
        std::ifstream png(dir / "shots" / name, std::ios::binary);
        ASSERT_TRUE(png) << name;
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof(header));
        auto be32 = [&](int at) {
            return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
        };
        EXPECT_EQ(be32(16), 320) << name;
        EXPECT_EQ(be32(20), 480) << name;
    }
}

TEST_F(ProgramRunTest, WrongCommandLinesAndRunsThatCannotStart)
{
    std::ofstream(dir / "blocker") << "a file, so no folder can be made under it";
    struct Case {
        std::string args;
        int status;
        std::string said;  // in the output
    };
    const Case cases[] = {
        {"--frames ten", 2, "bad value for --frames"},
        {"--seconds 1e17", 2, "bad value for --seconds"},
        {"--size 8193x960", 2, "bad value for --size"},
        {"--help", 0, "Exit status"},
        {"--headless --frames 5 --input /nonexistent/script.txt", 1, "cannot be read"},
        {"--headless --frames 5 --input '" + dir.string() + "'", 1, "is a folder"},
        {"--headless --frames 5 --shot-every 1 --shots '" + (dir / "blocker" / "shots").string() + "'", 1,
         "screenshot folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), c.status) << c.args;
        EXPECT_NE(output().find(c.said), std::string::npos) << c.args << "\n" << output();
    }
}

// The settings written in a relative --writable folder are read back by the
// next run from the same folder: the privacy address stored by the first
// run is the one the second run's privacy button opens.
TEST_F(ProgramRunTest, ARelativeWritableFolderKeepsTheSettingsForTheNextRun)
{
    ASSERT_EQ(run("--headless --frames 1 --writable rel/w --privacy-url https://example.org/kept", dir), 0);
    {
        std::ofstream script(dir / "privacy.txt");
        script << "11.0 tapnode #19  # the home screen's privacy button\n";
    }
    ASSERT_EQ(run("--headless --input privacy.txt --trace trace.jsonl --writable rel/w", dir), 0);
    std::vector<std::string> urls;
    for (const nlohmann::json& e : readTrace(dir / "trace.jsonl"))
        if (e["ev"] == "url")
            urls.push_back(e["url"]);
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/kept"});
    std::ifstream stored(dir / "rel" / "w" / "UserDefault.xml");
    std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("https://example.org/kept"), std::string::npos);
}

// The committed playthrough plays from launch through the home screen and the
// intro story into the caramel line, and the trace names every screen on the
// way. The privacy button it taps opens the address given on the command line.
TEST_F(ProgramRunTest, PlaythroughReachesTheCaramelLine)
{
    const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() / "desktop" / "scripts" /
                            "playthrough.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(run("--headless --input '" + script.string() + "' --trace '" + trace.string() + "' --writable '" +
                  (dir / "writable").string() + "' --shots '" + (dir / "shots").string() +
                  "' --privacy-url https://example.org/privacy"),
              0);
    std::vector<std::string> entered, urls;
    for (const nlohmann::json& e : readTrace(trace)) {
        if (e["ev"] == "enter")
            entered.push_back(e["screen"].is_string() ? e["screen"].get<std::string>() : "null");
        if (e["ev"] == "url")
            urls.push_back(e["url"]);
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"LoadingScene", "HomeScene", "AnimationScene", "CaramelMeltSugarScene"}));
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/privacy"});
    for (const char* shot : {"home_title.png", "story_chat.png", "chooser.png", "caramel_first_screen.png"})
        EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
}

// The committed classic scripts play the whole classic line headless, from
// launch through the intro story into the decorating screen: every screen
// in order, the mixture saved once, every looped sound stopped again, a
// slow stir that never spoils the batch, and each making screen's finish.
TEST_F(ProgramRunTest, ClassicScriptsPlayTheClassicLineToDecorating)
{
    struct Case {
        const char* script;
        std::vector<std::string> screens;  // from the flavour screen on
        std::vector<std::string> loops;    // in the order they start
    };
    const Case cases[] = {
        {"classic_vanilla.txt",
         {"ClassicChooseScene", "ClassicMixScene", "ClassicRollScene", "ClassicBakeScene", "DecorateScene"},
         {"sound/stir_spoon.mp3", "sound/roll_dough.mp3", "sound/baking.mp3"}},
        {"classic_chips.txt",
         {"ClassicChooseScene", "ClassicMixScene", "ClassicRollBallScene", "ClassicBakeScene", "DecorateScene"},
         {"sound/stir_machine1.mp3", "sound/baking.mp3"}},
    };
    const fs::path scripts = fs::path(__FILE__).parent_path().parent_path().parent_path() / "desktop" / "scripts";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path run = dir / c.script;
        const fs::path trace = run / "trace.jsonl";
        ASSERT_TRUE(fs::exists(scripts / c.script));
        ASSERT_EQ(this->run("--headless --input '" + (scripts / c.script).string() + "' --trace '" +
                            trace.string() + "' --writable '" + (run / "writable").string() + "' --shots '" +
                            (run / "shots").string() + "'"),
                  0)
            << output();

        std::vector<std::string> entered, loops, scriptFaults;
        std::map<std::string, int> successes;  // by the screen running then
        std::map<int, std::string> looping;    // effect id -> file, until stopped
        int mixtures = 0, tryAgain = 0;
        std::string running;
        for (const nlohmann::json& e : readTrace(trace)) {
            const std::string ev = e["ev"];
            if (ev == "enter") {
                running = e["screen"].is_string() ? e["screen"].get<std::string>() : "null";
                entered.push_back(running);
            } else if (ev == "file" && e["path"] == "mixture.png") {
                ++mixtures;
            } else if (ev == "effect") {
                const std::string file = e["file"];
                if (e["loop"] == true) {
                    loops.push_back(file);
                    looping[e["id"].get<int>()] = file;
                }
                if (file == "sound/success.mp3")
                    ++successes[running];
                if (file == "sound/vo_try_again.mp3")
                    ++tryAgain;
            } else if (ev == "stop_effect") {
                if (e["id"].is_null())
                    looping.clear();
                else
                    looping.erase(e["id"].get<int>());
            } else if (ev == "log") {
                // A skipped line or a tapnode that found nothing means the
                // script no longer fits the game.
                const std::string text = e["text"];
                if (text.find("line skipped") != std::string::npos || text.find("nothing tapped") != std::string::npos)
                    scriptFaults.push_back(text);
            }
        }
        std::vector<std::string> expected = {"LoadingScene", "HomeScene", "AnimationScene"};
        expected.insert(expected.end(), c.screens.begin(), c.screens.end());
        EXPECT_EQ(entered, expected);
        EXPECT_EQ(mixtures, 1);
        EXPECT_EQ(loops, c.loops);
        EXPECT_TRUE(looping.empty()) << "still looping: " << (looping.empty() ? "" : looping.begin()->second);
        EXPECT_EQ(tryAgain, 0) << "the stir spoiled the batch";
        const std::map<std::string, int> finishes = {{c.screens[1], 1}, {c.screens[2], 1}, {c.screens[3], 1}};
        EXPECT_EQ(successes, finishes);
        EXPECT_TRUE(scriptFaults.empty()) << scriptFaults.front();
        EXPECT_TRUE(fs::exists(run / "shots" / "decorate.png"));
    }
}
