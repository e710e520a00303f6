#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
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
    // What a play-through's trace shows: the screens entered with the stack's
    // depth, each fade (from an enter to the exit that ends it), the looped
    // sounds, the finishes, the settings, the album and the dumps.
    struct Played {
        std::vector<std::string> entered, loops, scriptFaults, urls, analytics;
        std::vector<std::pair<std::string, int>> screens;  // entered, with the depth after it
        std::vector<std::pair<long long, long long>> fades;
        std::map<std::string, int> successes;  // by the screen running then
        std::map<int, std::string> looping;    // effect id -> file, until stopped
        std::map<std::string, int> written;    // file -> times written
        std::map<std::string, int> effects;    // file -> times played
        std::vector<std::pair<std::string, nlohmann::json>> settings;  // key, value, in order
        std::vector<nlohmann::json> albums;    // the "album" lines
        int rates = 0;                         // the rating page asked for
        std::vector<std::pair<std::string, nlohmann::json>> dumps;  // screen running, tree
    };
    Played readPlayed(const fs::path& trace)
    {
        Played p;
        std::string running;
        long long fadeFrom = -1, lastExit = -1;
        for (const nlohmann::json& e : readTrace(trace)) {
            const std::string ev = e["ev"];
            const long long frame = e["frame"];
            if (ev == "enter") {
                running = e["screen"].is_string() ? e["screen"].get<std::string>() : "null";
                // A pop is applied at once: the screen below enters in the
                // frame the popped one exits, without a fade.
                const bool popped = lastExit == frame;
                if (!p.entered.empty() && !popped)
                    fadeFrom = frame;
                p.entered.push_back(running);
                p.screens.emplace_back(running, e["depth"].get<int>());
            } else if (ev == "exit") {
                lastExit = frame;
                if (fadeFrom >= 0) {
                    p.fades.emplace_back(fadeFrom, frame);
                    fadeFrom = -1;
                }
            } else if (ev == "file") {
                ++p.written[e["path"].get<std::string>()];
            } else if (ev == "url") {
                p.urls.push_back(e["url"]);
            } else if (ev == "analytics") {
                p.analytics.push_back(e["name"]);
            } else if (ev == "setting") {
                p.settings.emplace_back(e["key"].get<std::string>(), e["value"]);
            } else if (ev == "album") {
                p.albums.push_back(e);
            } else if (ev == "rate") {
                ++p.rates;
            } else if (ev == "dump") {
                p.dumps.emplace_back(running, e["tree"]);
            } else if (ev == "effect") {
                const std::string file = e["file"];
                ++p.effects[file];
                if (e["loop"] == true) {
                    p.loops.push_back(file);
                    p.looping[e["id"].get<int>()] = file;
                }
                if (file == "sound/success.mp3")
                    ++p.successes[running];
            } else if (ev == "stop_effect") {
                if (e["id"].is_null())
                    p.looping.clear();
                else
                    p.looping.erase(e["id"].get<int>());
            } else if (ev == "log") {
                // A skipped line or a tapnode that found nothing means the
                // script no longer fits the game.
                const std::string text = e["text"];
                if (text.find("line skipped") != std::string::npos || text.find("nothing tapped") != std::string::npos)
                    p.scriptFaults.push_back(text);
            }
        }
        return p;
    }
    // The values a setting was given, in order.
    static std::vector<nlohmann::json> settingValues(const Played& played, const std::string& key)
    {
        std::vector<nlohmann::json> values;
        for (const auto& [k, value] : played.settings)
            if (k == key)
                values.push_back(value);
        return values;
    }
    // The visible buttons of a dumped tree with this tag, by world position.
    static std::vector<std::pair<double, double>> visibleButtons(const nlohmann::json& node, int tag)
    {
        std::vector<std::pair<double, double>> found;
        if (node["visible"] != true)
            return found;
        if (node["tag"] == tag && node["class"] == "kiln::ui::Button")
            found.emplace_back(node["wx"].get<double>(), node["wy"].get<double>());
        if (!node.contains("children"))
            return found;
        for (const nlohmann::json& child : node["children"])
            for (const auto& at : visibleButtons(child, tag))
                found.push_back(at);
        return found;
    }
    // The pictures in a folder and below it.
    static size_t filesIn(const fs::path& folder)
    {
        std::error_code ec;
        if (!fs::exists(folder, ec))
            return 0;
        size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }
    // The script's touches (a tap's up too) that reach the game during a
    // fade, where the engine drops them. A line at time t is played in the
    // script's frame round(60 t); the game's frames, which the trace counts,
    // stand still while it is in the background.
    static std::vector<std::string> touchesInFades(const fs::path& script, const Played& played)
    {
        std::vector<std::string> dropped;
        std::ifstream in(script);
        std::string line;
        long long paused = 0, backgroundAt = -1;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            double time = 0;
            std::string verb;
            if (!(words >> time >> verb))
                continue;  // a comment or a blank line
            const long long frame = std::max<long long>(1, std::llround(60 * time));
            if (verb == "background") {
                backgroundAt = frame;
            } else if (verb == "foreground" && backgroundAt >= 0) {
                paused += frame - backgroundAt;
                backgroundAt = -1;
            }
            std::vector<long long> at;
            if (verb == "down" || verb == "move" || verb == "up")
                at = {frame - paused};
            else if (verb == "tap" || verb == "tapnode")
                at = {frame - paused, frame - paused + 6};
            for (long long f : at)
                for (const auto& [enter, exit] : played.fades)
                    if (f > enter && f <= exit)
                        dropped.push_back(line);
        }
        return dropped;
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

using ScreenAtDepth = std::pair<std::string, int>;

// The committed playthrough plays from launch through the home screen and the
// intro story into the caramel line, through the whole of it, and on from the
// eat screen to a new food: every screen in order at its depth, the caramel
// mixture saved once, each making screen's finish, every looped sound
// stopped again, a slow stir that never spills, the cookie eaten up, and
// every touch after its screen's fade. Next on the eat screen asks for a
// rating, answered "not now", and the line chooser's classic pack starts
// the new food alone on the stack. No photo is taken: the album stays
// untouched. The privacy button it taps opens the address given on the
// command line.
TEST_F(ProgramRunTest, PlaythroughPlaysTheCaramelLineToTheEndAndOnToTheClassicLine)
{
    const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() / "desktop" / "scripts" /
                            "playthrough.txt";
    ASSERT_TRUE(fs::exists(script)) << script;
    fs::path trace = dir / "trace.jsonl";
    ASSERT_EQ(run("--headless --input '" + script.string() + "' --trace '" + trace.string() + "' --writable '" +
                  (dir / "writable").string() + "' --shots '" + (dir / "shots").string() + "' --album '" +
                  (dir / "album").string() + "' --privacy-url https://example.org/privacy"),
              0)
        << output();
    const Played played = readPlayed(trace);
    EXPECT_EQ(played.screens, (std::vector<ScreenAtDepth>{{"LoadingScene", 1},
                                                          {"HomeScene", 1},
                                                          {"AnimationScene", 1},
                                                          {"CaramelMeltSugarScene", 1},
                                                          {"CaramelMixScene", 1},
                                                          {"CaramelMakeBallScene", 1},
                                                          {"ClassicBakeScene", 1},
                                                          {"CaramelDisplayScene", 1},
                                                          {"ShareScene", 2},
                                                          {"ClassicChooseScene", 1}}));
    EXPECT_EQ(played.urls, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(std::count(played.analytics.begin(), played.analytics.end(), "food0.0_bakewise_cramelcookie"), 1);
    EXPECT_EQ(played.written.count("carame_mixture.png") ? played.written.at("carame_mixture.png") : 0, 1);
    EXPECT_EQ(played.written.count("dec.png"), 0u) << "the caramel cookie is not decorated";
    const std::map<std::string, int> finishes = {{"CaramelMeltSugarScene", 1},
                                                 {"CaramelMixScene", 1},
                                                 {"CaramelMakeBallScene", 1},
                                                 {"ClassicBakeScene", 1}};
    EXPECT_EQ(played.successes, finishes);
    EXPECT_EQ(played.loops,
              (std::vector<std::string>{"sound/stir_spoon.mp3", "sound/stir_machine1.mp3", "sound/baking.mp3"}));
    EXPECT_TRUE(played.looping.empty()) << "still looping: " << played.looping.begin()->second;
    EXPECT_EQ(played.effects.count("sound/splash.mp3"), 0u) << "the stir spilled the bowl";
    EXPECT_EQ(played.effects.count("sound/cheer_star.mp3") ? played.effects.at("sound/cheer_star.mp3") : 0, 1)
        << "the cookie is eaten up once";
    EXPECT_EQ(played.rates, 0) << "not now";
    EXPECT_TRUE(settingValues(played, "rated").empty());
    EXPECT_TRUE(played.albums.empty());
    EXPECT_EQ(filesIn(dir / "album"), 0u);
    EXPECT_TRUE(played.scriptFaults.empty()) << played.scriptFaults.front();
    EXPECT_EQ(touchesInFades(script, played), std::vector<std::string>{});
    for (const char* shot : {"home_title.png", "story_chat.png", "chooser.png", "caramel_first_screen.png",
                             "melted.png", "stirred.png", "balls_pressed.png", "baking.png", "display.png",
                             "eaten.png", "rate_prompt.png", "line_chooser.png", "new_food.png"})
        EXPECT_TRUE(fs::exists(dir / "shots" / shot)) << shot;
}

// The committed classic scripts play the whole classic line headless, from
// launch through the intro story, the decorating screen and the end
// screens, and on to a new food: every screen in order at its depth, the
// mixture saved once, every looped sound stopped again, a slow stir that
// never spoils the batch, each making screen's finish, "dec.png" saved once
// by the one decoration, eat and serve shown after it, the cookie eaten up,
// and every touch after its screen's fade. Vanilla is served first (the
// coins stored) and photographed while it is eaten, then "not now" and the
// caramel line; chocolate chips are rated ("rated" stored), then the classic
// line again. The album holds the one photo, or nothing.
TEST_F(ProgramRunTest, ClassicScriptsPlayTheClassicLineToTheEndAndOnToANewFood)
{
    struct Case {
        const char* script;
        std::vector<ScreenAtDepth> screens;  // from the flavour screen on
        std::vector<std::string> loops;      // in the order they start
        bool served;
        bool photo;
        bool rated;
    };
    const Case cases[] = {
        {"classic_vanilla.txt",
         {{"ClassicChooseScene", 1},
          {"ClassicMixScene", 1},
          {"ClassicRollScene", 1},
          {"ClassicBakeScene", 1},
          {"DecorateScene", 1},
          {"SaleScene", 2},
          {"DecorateScene", 1},
          {"ShareScene", 2},
          {"CaramelMeltSugarScene", 1}},
         {"sound/stir_spoon.mp3", "sound/roll_dough.mp3", "sound/baking.mp3"},
         true,
         true,
         false},
        {"classic_chips.txt",
         {{"ClassicChooseScene", 1},
          {"ClassicMixScene", 1},
          {"ClassicRollBallScene", 1},
          {"ClassicBakeScene", 1},
          {"DecorateScene", 1},
          {"ShareScene", 2},
          {"ClassicChooseScene", 1}},
         {"sound/stir_machine1.mp3", "sound/baking.mp3"},
         false,
         false,
         true},
    };
    const fs::path scripts = fs::path(__FILE__).parent_path().parent_path().parent_path() / "desktop" / "scripts";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const fs::path run = dir / c.script;
        const fs::path trace = run / "trace.jsonl";
        ASSERT_TRUE(fs::exists(scripts / c.script));
        ASSERT_EQ(this->run("--headless --input '" + (scripts / c.script).string() + "' --trace '" +
                            trace.string() + "' --writable '" + (run / "writable").string() + "' --shots '" +
                            (run / "shots").string() + "' --album '" + (run / "album").string() + "'"),
                  0)
            << output();

        const Played played = readPlayed(trace);
        std::vector<ScreenAtDepth> expected = {{"LoadingScene", 1}, {"HomeScene", 1}, {"AnimationScene", 1}};
        expected.insert(expected.end(), c.screens.begin(), c.screens.end());
        EXPECT_EQ(played.screens, expected);
        EXPECT_EQ(played.written.count("mixture.png") ? played.written.at("mixture.png") : 0, 1);
        EXPECT_EQ(played.written.count("dec.png") ? played.written.at("dec.png") : 0, 1);
        EXPECT_EQ(played.loops, c.loops);
        EXPECT_TRUE(played.looping.empty()) << "still looping: " << played.looping.begin()->second;
        EXPECT_EQ(played.effects.count("sound/vo_try_again.mp3"), 0u) << "the stir spoiled the batch";
        const std::map<std::string, int> finishes = {
            {c.screens[1].first, 1}, {c.screens[2].first, 1}, {c.screens[3].first, 1}};
        EXPECT_EQ(played.successes, finishes);

        // Next on the decorating screen brings eat and serve, landed where
        // they stand.
        auto decorated = std::find_if(played.dumps.begin(), played.dumps.end(),
                                      [](const auto& dump) { return dump.first == "DecorateScene"; });
        ASSERT_NE(decorated, played.dumps.end());
        EXPECT_EQ(visibleButtons(decorated->second, 16), (std::vector<std::pair<double, double>>{{75, 675}}));
        EXPECT_EQ(visibleButtons(decorated->second, 17), (std::vector<std::pair<double, double>>{{565, 325}}));

        // Served: one sale of three coins, stored at once.
        EXPECT_EQ(settingValues(played, "Coint"),
                  c.served ? std::vector<nlohmann::json>{3.0} : std::vector<nlohmann::json>{});
        EXPECT_EQ(played.effects.count("sound/coin_in.mp3") ? played.effects.at("sound/coin_in.mp3") : 0,
                  c.served ? 3 : 0);
        // Eaten up once, the photo saved with the program's default answer.
        EXPECT_EQ(played.effects.count("sound/cheer_star.mp3") ? played.effects.at("sound/cheer_star.mp3") : 0, 1);
        ASSERT_EQ(played.albums.size(), c.photo ? 1u : 0u);
        EXPECT_EQ(filesIn(run / "album"), c.photo ? 1u : 0u);
        if (c.photo) {
            EXPECT_EQ(played.albums[0]["ok"], true);
            EXPECT_TRUE(fs::exists(played.albums[0]["path"].get<std::string>()));
        }
        // The rate prompt's answer: rated, it is stored and the rating page asked for.
        EXPECT_EQ(played.rates, c.rated ? 1 : 0);
        EXPECT_EQ(settingValues(played, "rated"),
                  c.rated ? std::vector<nlohmann::json>{true} : std::vector<nlohmann::json>{});

        EXPECT_TRUE(played.scriptFaults.empty()) << played.scriptFaults.front();
        EXPECT_EQ(touchesInFades(scripts / c.script, played), std::vector<std::string>{});
        for (const char* shot : {"decorate.png", "decorated.png", "eaten.png", "line_chooser.png", "new_food.png"})
            EXPECT_TRUE(fs::exists(run / "shots" / shot)) << shot;
        if (c.served) {
            EXPECT_TRUE(fs::exists(run / "shots" / "serving.png"));
        }
    }
}
