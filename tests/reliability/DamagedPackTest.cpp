// The committed play-through, played headless by the program on asset packs
// damaged five ways. Every run ends normally; every missing or broken file
// the game tried to use is logged, and logged in one burst, not once a
// frame; with half of the files deleted the play-through still reaches every
// screen that it reaches with the whole pack, but for the files listed below
// that a screen cannot do without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "DamagedPack.h"
#include "WatchedRun.h"

namespace fs = std::filesystem;
using Damage = DamagedPack::Damage;

// Names the pack in test names and messages.
void PrintTo(DamagedPack::Damage damage, std::ostream* out) { *out << DamagedPack::name(damage); }

namespace {

constexpr uint64_t kDamageSeed = 18;
constexpr int kTimeoutSeconds = 300;

// Files without which the play-through cannot go on, with the screen it then
// never reaches and the reason.
struct Necessary {
    const char* file;
    const char* screenNotReached;
    const char* reason;
};
const Necessary kNecessary[] = {
    {"content/start/btn_start.png", "AnimationScene",
     "the home screen's start button is made from this picture alone; a picture that cannot be loaded leaves an "
     "empty button with no area to tap, so the story is never started"},
    {"content/choose/make1_0.png", "CaramelMeltSugarScene",
     "the line chooser's caramel pack takes a touch inside its picture's size; without the picture it has no "
     "area, so the caramel line is never chosen"},
};

// The first `count` screens of a run (all of them when it has fewer).
std::vector<std::string> leading(const std::vector<std::string>& screens, size_t count)
{
    return std::vector<std::string>(screens.begin(), screens.begin() + std::min(count, screens.size()));
}

struct PlayedRun {
    WatchedRun::Result result;
    std::string output;
    std::vector<std::string> screens;  // in the order they entered
    long long quitFrame = -1;
    std::set<std::string> played;  // sounds, as the pack names them
    std::vector<std::pair<long long, std::string>> logged;  // frame, line
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PlayedRun play(const std::string& assets, const fs::path& dir)
{
    fs::create_directories(dir);
    const std::string script = std::string(BAKEWISE_SOURCE_DIR) + "/desktop/scripts/playthrough.txt";
    PlayedRun run;
    run.result = WatchedRun::run({BAKEWISE_PROGRAM, "--headless", "--assets", assets, "--input", script, "--trace",
                                  (dir / "trace.jsonl").string(), "--writable", (dir / "writable").string(),
                                  "--shots", (dir / "shots").string(), "--album", (dir / "album").string()},
                                 (dir / "output.txt").string(), assets, kTimeoutSeconds);
    run.output = readAll(dir / "output.txt");
    std::ifstream trace(dir / "trace.jsonl");
    std::string line;
    while (std::getline(trace, line)) {
        nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object())
            continue;
        const std::string ev = e.value("ev", "");
        const long long frame = e.value("frame", -1LL);
        if (ev == "enter")
            run.screens.push_back(e["screen"].is_string() ? e["screen"].get<std::string>() : "null");
        else if (ev == "quit")
            run.quitFrame = frame;
        else if (ev == "log")
            run.logged.emplace_back(frame, e.value("text", ""));
        else if ((ev == "effect" || ev == "music") && e.contains("file"))
            run.played.insert(e.value("file", ""));
    }
    return run;
}

// The line names the file: its path, or its name after a separator (a sheet
// names its picture without the folder).
bool names(const std::string& line, const std::string& file)
{
    if (line.find(file) != std::string::npos)
        return true;
    const std::string base = fs::path(file).filename().string();
    for (size_t at = line.find(base); at != std::string::npos; at = line.find(base, at + 1))
        if (at == 0 || std::string(" /\"'(:").find(line[at - 1]) != std::string::npos)
            return true;
    return false;
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}

class DamagedPackTest : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite()
    {
        _root = fs::path(::testing::TempDir()) / ("bakewise-packs-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        // A copy of its own: the watch sees every process's reads, and other
        // tests play on the build's pack at the same time.
        DamagedPack copy;
        const fs::path wholeDir = _root / "whole";
        if (copy.makeWithout(BAKEWISE_ASSET_DIR, (wholeDir / "assets").string(), {}))
            _whole = new PlayedRun(play((wholeDir / "assets").string(), wholeDir));
        else
            _whole = new PlayedRun();
    }
    static void TearDownTestSuite()
    {
        delete _whole;
        _whole = nullptr;
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    static fs::path _root;
    static PlayedRun* _whole;
};

fs::path DamagedPackTest::_root;
PlayedRun* DamagedPackTest::_whole = nullptr;

TEST_P(DamagedPackTest, PlaythroughEndsNormallyAndEveryBadFileIsLoggedOnce)
{
    const PlayedRun& whole = *_whole;
    ASSERT_TRUE(whole.result.exited && whole.result.status == 0)
        << "the whole pack's run: " << WatchedRun::describe(whole.result) << "\n" << whole.output;
    ASSERT_GE(whole.quitFrame, 0);
    ASSERT_FALSE(whole.result.opened.empty()) << "no file seen opened: are inotify watches available?";

    DamagedPack pack;
    const std::string name = DamagedPack::name(GetParam());
    const fs::path folder = _root / name / "assets";
    ASSERT_TRUE(pack.make(BAKEWISE_ASSET_DIR, folder.string(), GetParam(), kDamageSeed));
    const PlayedRun run = play(folder.string(), _root / name);

    // Ends normally, at the same frame as the whole pack's run.
    ASSERT_TRUE(run.result.exited && run.result.status == 0)
        << WatchedRun::describe(run.result) << "\n"
        << run.output.substr(run.output.size() > 6000 ? run.output.size() - 6000 : 0);
    EXPECT_EQ(run.quitFrame, whole.quitFrame);
    for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer"})
        EXPECT_EQ(run.output.find(report), std::string::npos) << report;

    // With files deleted the run is held to the whole pack's, but for the
    // screens that the necessary files among them keep out of reach: then to
    // a run of the whole pack without just those files, which must stop
    // where the list says.
    const PlayedRun* reference = &whole;
    PlayedRun withoutNecessary;
    std::vector<std::string> necessaryGone;
    std::set<std::string> gone;
    if (DamagedPack::deletes(GetParam())) {
        std::vector<std::string> expected = whole.screens;
        for (const Necessary& n : kNecessary) {
            if (!pack.deleted().count(n.file))
                continue;
            gone.insert(n.file);
            necessaryGone.push_back(std::string(n.file) + ": " + n.reason);
            expected.erase(std::find(expected.begin(), expected.end(), n.screenNotReached), expected.end());
        }
        if (!gone.empty()) {
            DamagedPack less;
            const fs::path lessDir = _root / (name + "-necessary");
            ASSERT_TRUE(less.makeWithout(BAKEWISE_ASSET_DIR, (lessDir / "assets").string(), gone));
            withoutNecessary = play((lessDir / "assets").string(), lessDir);
            ASSERT_TRUE(withoutNecessary.result.exited && withoutNecessary.result.status == 0);
            // Past the screen it cannot reach, the script's later touches land
            // wherever they land (on the other pack, say): only what comes
            // before is held to the whole pack's run.
            EXPECT_EQ(leading(withoutNecessary.screens, expected.size()), expected)
                << "without only " << joined(necessaryGone);
            reference = &withoutNecessary;
        }
        const std::vector<std::string> held =
            gone.empty() ? reference->screens : leading(reference->screens, expected.size());
        EXPECT_EQ(gone.empty() ? run.screens : leading(run.screens, held.size()), held)
            << "with the whole pack: " << joined(whole.screens) << "\nnecessary and deleted:\n  "
            << joined(necessaryGone);
    }

    // What was damaged and used: deleted files that the reference run opened
    // or played, and damaged files that this run opened. (Headless, sounds
    // are only named, never read, so a broken one cannot show.)
    // Where a necessary file is gone, only files the whole pack's run uses
    // too count: the reference's wanderings past the blocked screen are no
    // part of the play-through.
    std::vector<std::string> used;
    for (const std::string& file : pack.deleted()) {
        const bool usedByReference = reference->result.opened.count(file) || reference->played.count(file);
        const bool usedByWhole = whole.result.opened.count(file) || whole.played.count(file);
        if (usedByReference && (reference == &whole || usedByWhole))
            used.push_back(file);
    }
    for (const std::string& file : pack.damaged())
        if (run.result.opened.count(file))
            used.push_back(file);

    // Each is logged, in no more frames than the run built screens: a
    // failed load is said when it happens, not again every frame.
    std::vector<std::string> unlogged;
    for (const std::string& file : used) {
        std::set<long long> frames;
        for (const auto& [frame, line] : run.logged)
            if (names(line, file))
                frames.insert(frame);
        if (frames.empty()) {
            unlogged.push_back(file);
            continue;
        }
        EXPECT_LE(frames.size(), run.screens.size() + 1)
            << file << " is logged in " << frames.size() << " frames, from frame " << *frames.begin() << " to "
            << *frames.rbegin();
    }
    // A deleted file may go unasked for because another one is gone (a
    // sheet's picture with its sheet, a character's sounds with the
    // character): each such file is logged when it is the only one missing.
    std::vector<std::string> reachedOnlyThroughOthers;
    if (DamagedPack::deletes(GetParam())) {
        std::vector<std::string> stillUnlogged;
        for (const std::string& file : unlogged) {
            const fs::path dir = _root / (name + "-alone") / fs::path(file).filename();
            DamagedPack alone;
            ASSERT_TRUE(alone.makeWithout(BAKEWISE_ASSET_DIR, (dir / "assets").string(), {file}));
            const PlayedRun single = play((dir / "assets").string(), dir);
            bool logged = false;
            for (const auto& entry : single.logged)
                logged = logged || names(entry.second, file);
            (logged ? reachedOnlyThroughOthers : stillUnlogged).push_back(file);
        }
        unlogged = stillUnlogged;
    }
    EXPECT_TRUE(unlogged.empty()) << "used but never logged: " << joined(unlogged);

    std::printf("%s pack: %zu of %zu files %s, %zu of them used; screens reached: %s\n", name.c_str(),
                DamagedPack::deletes(GetParam()) ? pack.deleted().size() : pack.damaged().size(), pack.files().size(),
                DamagedPack::deletes(GetParam()) ? "deleted" : "damaged", used.size(), joined(run.screens).c_str());
    for (const std::string& n : necessaryGone)
        std::printf("  necessary and deleted, %s\n", n.c_str());
    if (!reachedOnlyThroughOthers.empty())
        std::printf("  not asked for, as others are gone (each logged when missing alone): %s\n",
                    joined(reachedOnlyThroughOthers).c_str());
}

#ifdef BAKEWISE_SANITIZED_BUILD
// One pack under the sanitizers: the cut files reach every reader.
INSTANTIATE_TEST_SUITE_P(Packs, DamagedPackTest, ::testing::Values(Damage::HALVED),
                         [](const ::testing::TestParamInfo<Damage>& info) { return DamagedPack::name(info.param); });
#else
INSTANTIATE_TEST_SUITE_P(Packs, DamagedPackTest,
                         ::testing::Values(Damage::HALVED, Damage::EMPTIED, Damage::RANDOM_PICTURES,
                                           Damage::RANDOM_TEXTS, Damage::HALF_DELETED, Damage::OTHER_HALF_DELETED),
                         [](const ::testing::TestParamInfo<Damage>& info) { return DamagedPack::name(info.param); });
#endif

}  // namespace
