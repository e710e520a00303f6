// Random play of the whole game: the game launched as start-up does, then a
// seeded stream of a child's input for minutes of game time, going wherever
// it leads. A seed fails on a crash, a sanitizer report, an exception, a
// failed engine assertion, a stored setting that does not read back, or a
// dead end: a minute of game time with nothing the player can touch. Each
// screen also gets a few minutes of such play from its own start, since play
// from launch seldom gets past the mixing bowls.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef BAKEWISE_SANITIZED_BUILD
#include <sanitizer/common_interface_defs.h>
#endif

#include "Depends/Utils/GameDataManager.h"
#include "GameApplication.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Caramel/CaramelMakeBallScene.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Classic/ClassicRollBallScene.h"
#include "Scenes/Classic/ClassicRollScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "RandomPlayer.h"
#include "ScreenTest.h"
#include "ScreenTracer.h"
#include "VKXInternalLibManager.h"
#include "kiln/app/InputQueue.h"
#include "kiln/base/Trace.h"
#include "kiln/director/Director.h"
#include "kiln/event/KeyCode.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/UserDefault.h"

using kiln::Vec2;
using Kind = RandomPlayer::Input::Kind;

namespace {

// The sanitizer pass plays a seed of its own, so its path is not a part of a
// release seed's.
#ifdef BAKEWISE_SANITIZED_BUILD
constexpr uint64_t kFirstSeed = 5;
constexpr int kSeeds = 1;
constexpr long kFrames = 18000;  // 5 minutes of game
#else
constexpr uint64_t kFirstSeed = 1;
constexpr int kSeeds = 4;
constexpr long kFrames = 36000;  // 10 minutes of game
#endif
constexpr uint64_t kDeadEndFrames = 60 * 60;
// A child who finds nothing to touch for this long presses back.
constexpr uint64_t kStuckFrames = 30 * 60;
constexpr int kCheckEvery = 30;

// What a crash report says about the run, written from a signal handler.
volatile uint64_t g_seed = 0;
volatile long g_frame = -1;

void sayWhereItDied()
{
    if (g_frame < 0)
        return;
    char line[128];
    int n = std::snprintf(line, sizeof line, "\nrandom play: seed %llu died in frame %ld\n",
                          static_cast<unsigned long long>(g_seed), static_cast<long>(g_frame));
    if (n > 0)
        (void)!::write(STDERR_FILENO, line, static_cast<size_t>(n));
}

#ifndef BAKEWISE_SANITIZED_BUILD
void onFatalSignal(int signal)
{
    sayWhereItDied();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

void reportDeaths()
{
#ifdef BAKEWISE_SANITIZED_BUILD
    // The sanitizers own the fatal signals; they call this before they end.
    __sanitizer_set_death_callback(sayWhereItDied);
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(s, onFatalSignal);
#endif
}

// A stored value as the trace gave it, against one the store or its file
// holds (none when the key is absent).
bool sameValue(const nlohmann::json& set, const kiln::Value& stored)
{
    if (stored.getType() == kiln::Value::Type::NONE)
        return false;
    if (set.is_boolean())
        return stored.asBool() == set.get<bool>();
    if (set.is_number()) {
        const double want = set.get<double>();
        return std::fabs(stored.asDouble() - want) <= 1e-6 * std::max(1.0, std::fabs(want));
    }
    return !set.is_string() || stored.asString() == set.get<std::string>();
}

bool storeHolds(const kiln::UserDefault& store, const std::string& key, const nlohmann::json& set)
{
    if (!store.hasKey(key))
        return false;
    if (set.is_boolean())
        return sameValue(set, kiln::Value(store.getBoolForKey(key)));
    if (set.is_number())
        return sameValue(set, kiln::Value(store.getDoubleForKey(key)));
    return sameValue(set, kiln::Value(store.getStringForKey(key)));
}

kiln::ValueMap storedOnDisk()
{
    const std::string path = kiln::UserDefault::getFilePath();
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    if (!files->isFileExist(path))
        return {};
    return kiln::PlistParser::parseValueMap(files->getStringFromFile(path), path);
}

class RandomPlayBase : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Nothing leaves the process: no album, no rating page.
        VKXInternalLibManager::getInstance()->setRecording(true);
        // A long run keeps only what a failure report needs of the log.
        kiln::setLogSink([this](const std::string& line) { onLog(line); });
        _trace = kiln::Trace::getInstance()->addListener([this](const nlohmann::json& e) {
            if (e.value("ev", "") == "setting")
                _settingsToCheck.push_back({e.value("key", ""), e["value"]});
        });
        _screens = director()->addScreenListener([this](kiln::Scene* scene, bool entered) {
            if (!entered)
                return;
            nlohmann::json name = desktop::ScreenTracer::screenName(scene);
            noteTimeOnScreen();
            _screen = name.is_string() ? name.get<std::string>() : "(no screen)";
            if (_reached.count(_screen) == 0)
                _order.push_back(_screen);
            ++_reached[_screen];
        });
    }
    void TearDown() override
    {
        g_frame = -1;
        director()->removeScreenListener(_screens);
        kiln::Trace::getInstance()->removeListener(_trace);
        VKXInternalLibManager::getInstance()->reset();
        ScreenTest::TearDown();
    }

    void onLog(const std::string& line)
    {
        if (_recentLog.size() == 12)
            _recentLog.pop_front();
        _recentLog.push_back(line);
        // The assertion's second line names where it failed.
        if (_assertLines > 0) {
            _failedAssert += " / " + line;
            --_assertLines;
        }
        if (line.compare(0, 14, "Assert failed:") == 0 && _failedAssert.empty()) {
            _failedAssert = line;
            _assertLines = 1;
        }
    }

    // The game frames since the last screen entered go to that screen.
    void noteTimeOnScreen()
    {
        const uint64_t now = director()->getTotalFrames();
        _framesOn[_screen] += now - _enteredAt;
        _enteredAt = now;
    }

    void apply(const RandomPlayer::Input& in)
    {
        kiln::InputQueue* queue = director()->getInputQueue();
        using Phase = kiln::InputQueue::TouchPhase;
        switch (in.kind) {
        case Kind::DOWN: queue->pushTouch(Phase::DOWN, in.finger, in.point.x, in.point.y); break;
        case Kind::MOVE: queue->pushTouch(Phase::MOVE, in.finger, in.point.x, in.point.y); break;
        case Kind::UP: queue->pushTouch(Phase::UP, in.finger, in.point.x, in.point.y); break;
        case Kind::CANCEL: queue->pushTouch(Phase::CANCEL, in.finger, in.point.x, in.point.y); break;
        case Kind::BACK:
            queue->pushKey(kiln::KeyCode::BACK, true);
            queue->pushKey(kiln::KeyCode::BACK, false);
            break;
        case Kind::BACKGROUND: enterBackground(); break;
        case Kind::FOREGROUND: enterForeground(); break;
        }
    }

    // Every setting written since the last check reads back from the store
    // and from its file. False, with the reason, when one does not.
    bool settingsReadBack(std::string& why)
    {
        if (_settingsToCheck.empty())
            return true;
        kiln::ValueMap disk = storedOnDisk();
        kiln::UserDefault* store = kiln::UserDefault::getInstance();
        for (const auto& [key, value] : _settingsToCheck) {
            _lastSet[key] = value;
            auto it = disk.find(key);
            kiln::Value kept = it == disk.end() ? kiln::Value() : it->second;
            if (!storeHolds(*store, key, value) || !sameValue(value, kept)) {
                why = "the setting \"" + key + "\" set to " + value.dump() + " reads back as \"" +
                      store->getStringForKey(key) + "\" (file: \"" + kept.asString() + "\")";
                return false;
            }
        }
        _settingsToCheck.clear();
        return true;
    }

    std::string where(long frame) const
    {
        std::ostringstream out;
        out << "seed " << _seed << _from << ", frame " << frame << " (game frame " << director()->getTotalFrames()
            << "), on " << _screen << "\n  last gestures:";
        for (const std::string& g : _recentGestures)
            out << "\n    " << g;
        out << "\n  last log lines:";
        for (const std::string& line : _recentLog)
            out << "\n    " << line;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        out << "\n  replay: reliability_tests --gtest_filter='" << test->test_suite_name() << "." << test->name()
            << "'";
        return out.str();
    }

    void noteGesture(long frame, const RandomPlayer::Gesture& g)
    {
        if (_recentGestures.size() == 8)
            _recentGestures.pop_front();
        std::ostringstream line;
        line << "frame " << frame << ": " << g.what;
        if (!g.inputs.empty() && g.inputs.front().kind == Kind::DOWN)
            line << " at (" << g.inputs.front().point.x << ", " << g.inputs.front().point.y << ")";
        _recentGestures.push_back(line.str());
    }

    std::string summary(double seconds, long frames) const
    {
        std::ostringstream out;
        out << "random play seed " << _seed << _from << ": " << frames << " frames in " << seconds << " s, "
            << static_cast<long>(frames / std::max(seconds, 1e-6)) << " frames/s; screens reached:";
        for (const std::string& name : _order) {
            auto frames = _framesOn.find(name);
            out << " " << name << " x" << _reached.at(name) << " ("
                << (frames == _framesOn.end() ? 0 : frames->second) / 60 << " s)";
        }
        out << "; quits asked for " << _quits << "; settings read back " << _lastSet.size();
        if (!_stuck.empty()) {
            out << "; nothing to touch for 30 s, so back pressed, on:";
            for (const auto& [name, count] : _stuck)
                out << " " << name << " x" << count;
        }
        return out.str();
    }

    // Plays `frames` frames of seeded input from what runs now, failing as
    // the file's comment says, then checks that the stored settings read
    // back after a new start and prints the summary.
    void playFrames(long frames)
    {
        RandomPlayer player(_seed);
        const kiln::Rect screen(director()->getVisibleOrigin(), director()->getVisibleSize());
        auto started = std::chrono::steady_clock::now();
        RandomPlayer::Gesture gesture;
        size_t nextInput = 0;
        int gestureFrame = 0;
        uint64_t lastTouchable = 0;
        uint64_t lastBackWhenStuck = 0;
        bool stuck = false;
        for (long frame = 0; frame < frames; ++frame) {
            g_frame = frame;
            if (nextInput >= gesture.inputs.size() && gestureFrame >= gesture.frames) {
                gesture = stuck ? RandomPlayer::backKey()
                                : player.next({RandomPlayer::touchTargets(screen), RandomPlayer::pictureMiddles(screen)},
                                              screen);
                stuck = false;
                nextInput = 0;
                gestureFrame = 0;
                noteGesture(frame, gesture);
            }
            for (; nextInput < gesture.inputs.size() && gesture.inputs[nextInput].frame <= gestureFrame; ++nextInput)
                apply(gesture.inputs[nextInput]);
            ++gestureFrame;

            try {
                driver().step();
            } catch (const std::exception& e) {
                FAIL() << "an exception escaped the frame: " << e.what() << "\n" << where(frame);
            } catch (...) {
                FAIL() << "an exception of unknown type escaped the frame\n" << where(frame);
            }
            // The player asked to quit: noted, and play goes on.
            if (director()->isEndRequested()) {
                ++_quits;
                director()->cancelEnd();
            }
            ASSERT_TRUE(_failedAssert.empty()) << "an engine assertion failed: " << _failedAssert << "\n" << where(frame);
            std::string why;
            ASSERT_TRUE(settingsReadBack(why)) << why << "\n" << where(frame);

            if (frame % kCheckEvery != 0 || driver().isInBackground())
                continue;
            const uint64_t now = director()->getTotalFrames();
            if (!RandomPlayer::touchTargets(screen).empty() || director()->getRunningTransition()) {
                lastTouchable = now;
                continue;
            }
            ASSERT_LT(now - lastTouchable, kDeadEndFrames)
                << "a dead end: nothing to touch for 60 s of game time, the back key pressed "
                << (lastBackWhenStuck > lastTouchable ? "in vain" : "never") << "\n"
                << where(frame);
            if (now - lastTouchable >= kStuckFrames && now - lastBackWhenStuck >= kStuckFrames / 3) {
                stuck = true;
                lastBackWhenStuck = now;
                ++_stuck[_screen];
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        g_frame = -1;
        noteTimeOnScreen();

        // What was stored is what the next launch reads.
        kiln::UserDefault::destroyInstance();
        kiln::UserDefault* reloaded = kiln::UserDefault::getInstance();
        for (const auto& [key, value] : _lastSet) {
            EXPECT_TRUE(storeHolds(*reloaded, key, value))
                << "after a new start the setting \"" << key << "\" reads \"" << reloaded->getStringForKey(key)
                << "\", not " << value.dump() << " (seed " << _seed << ")";
        }

        const std::string line = summary(seconds, frames);
        std::printf("%s\n", line.c_str());
        RecordProperty("summary", line);
    }

    GameApplication app;
    uint64_t _seed = 0;
    std::string _from;  // " from SCREEN" when play starts on a screen of its own
    std::vector<std::pair<std::string, nlohmann::json>> _settingsToCheck;
    std::map<std::string, nlohmann::json> _lastSet;
    std::map<std::string, int> _reached;
    std::map<std::string, uint64_t> _framesOn;
    uint64_t _enteredAt = 0;
    std::vector<std::string> _order;
    std::map<std::string, int> _stuck;
    std::string _screen = "(none yet)";
    std::deque<std::string> _recentLog;
    std::deque<std::string> _recentGestures;
    std::string _failedAssert;
    int _assertLines = 0;
    int _quits = 0;

private:
    int _trace = 0;
    int _screens = 0;
};

class RandomPlayTest : public RandomPlayBase, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RandomPlayTest, WholeGame)
{
    _seed = GetParam();
    g_seed = _seed;
    reportDeaths();
    seedRandom(_seed);
    ASSERT_TRUE(launch(&app));
    director()->applyPendingSceneChanges();
    playFrames(kFrames);
    EXPECT_GT(_reached.size(), 1u) << "the play never left the first screen";
}

// Random play that starts on a screen of its own: play from launch seldom
// gets past the mixing bowls, so every screen also gets a few minutes of the
// same input from its start, with a food of its kind chosen.
struct StartScreen {
    const char* name;
    int foodType;
    void (*open)();  // asks for the switch, from outside the game's callbacks
};

template <class T>
void replaceBy()
{
    SceneManager::replaceTheScene<T>(false, -1);
}

template <class Below, class T>
void pushOver()
{
    SceneManager::replaceTheScene<Below>(false, -1);
    kiln::Director::getInstance()->applyPendingSceneChanges();
    SceneManager::pushTheScene<T>(0);
}

const StartScreen kStartScreens[] = {
    {"ClassicChoose", 4, replaceBy<ClassicChooseScene>},
    {"ClassicMixVanilla", 0, replaceBy<ClassicMixScene>},
    {"ClassicMixChips", 4, replaceBy<ClassicMixScene>},
    {"ClassicRoll", 3, replaceBy<ClassicRollScene>},
    {"ClassicRollBall", 4, replaceBy<ClassicRollBallScene>},
    {"ClassicBake", 1, replaceBy<ClassicBakeScene>},
    {"CaramelBake", 5, replaceBy<ClassicBakeScene>},
    {"CaramelMelt", 5, replaceBy<CaramelMeltSugarScene>},
    {"CaramelMix", 5, replaceBy<CaramelMixScene>},
    {"CaramelMakeBall", 5, replaceBy<CaramelMakeBallScene>},
    {"CaramelDisplay", 5, replaceBy<CaramelDisplayScene>},
    {"Decorate", 2, replaceBy<DecorateScene>},
    {"DecorateChips", 4, replaceBy<DecorateScene>},
    {"ShareClassic", 1, pushOver<DecorateScene, ShareScene>},
    {"ShareCaramel", 5, pushOver<CaramelDisplayScene, ShareScene>},
    {"SaleClassic", 3, pushOver<DecorateScene, SaleScene>},
    {"SaleCaramel", 5, pushOver<CaramelDisplayScene, SaleScene>},
};

#ifdef BAKEWISE_SANITIZED_BUILD
constexpr long kFramesFromAScreen = 3600;  // a minute of game
constexpr size_t kSeedsPerScreen = 1;
#else
constexpr long kFramesFromAScreen = 10800;  // three minutes of game
constexpr size_t kSeedsPerScreen = 3;
#endif
constexpr size_t kStartScreenCount = sizeof kStartScreens / sizeof kStartScreens[0];

class RandomPlayFromTest : public RandomPlayBase, public ::testing::WithParamInterface<size_t> {};

TEST_P(RandomPlayFromTest, Screen)
{
    const StartScreen& start = kStartScreens[GetParam() / kSeedsPerScreen];
    _seed = 100 + GetParam();
    _from = std::string(" from ") + start.name;
    g_seed = _seed;
    reportDeaths();
    seedRandom(_seed);
    ASSERT_TRUE(launch(&app));
    director()->applyPendingSceneChanges();
    // The loading screen's preload (search paths, polygons, the catalogue)
    // is what every later screen relies on.
    ASSERT_TRUE(runUntil([this] { return running<HomeScene>() && !director()->getRunningTransition(); }, 12.0f));
    GameDataManager* data = GameDataManager::getInstance();
    data->foodType = start.foodType;
    data->shapeIndex = static_cast<int>(_seed % 6);
    start.open();
    settle();
    ASSERT_NE(runningScreen(), nullptr) << start.name << " could not be opened";
    // The way there is no part of the play.
    _order = {_screen};
    _reached = {{_screen, 1}};
    _framesOn.clear();
    _enteredAt = director()->getTotalFrames();
    playFrames(kFramesFromAScreen);
}

std::vector<uint64_t> seeds()
{
    std::vector<uint64_t> all;
    for (int i = 0; i < kSeeds; ++i)
        all.push_back(kFirstSeed + static_cast<uint64_t>(i));
    return all;
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, RandomPlayTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(RandomPlay, RandomPlayFromTest,
                         ::testing::Range(size_t{0}, kStartScreenCount * kSeedsPerScreen),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return std::string(kStartScreens[info.param / kSeedsPerScreen].name) + "_Seed" +
                                    std::to_string(100 + info.param);
                         });

}  // namespace
