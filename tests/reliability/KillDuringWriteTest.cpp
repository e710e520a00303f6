// Kills during writes: a writer on the engine's own settings and picture code
// is killed with SIGKILL at seeded random moments while it writes stored
// settings and snapshots into one folder, 50 times. After each kill the
// settings file parses and holds every value whose write had returned, every
// picture is absent or whole (and one that a returned save wrote is there),
// and after the next start no temporary file is left.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KillWriterPicture.h"
#include "kiln/image/Image.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/Value.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 50;
// Fixes the writers' seeds and the waits, but not the exact point a writer has reached when it is
// killed; that depends on scheduling.
constexpr uint64_t kSeed = 4;
constexpr int kLongestWaitMs = 40;

// One write the writer announced: "set KEY TYPE VALUE" or "png NAME W H P".
struct Write {
    bool setting = true;
    std::string key;  // or the picture's name
    std::string type;
    std::string value;
    std::array<int, 3> picture{};  // width, height, pattern

    // Reads an announcement and gives nothing for other lines, such as "done". "begin set k string
    // a b" yields key k, type string and value "a b".
    static std::optional<Write> parse(const std::string& line)
    {
        std::istringstream in(line);
        std::string begin, kind;
        Write w;
        in >> begin >> kind >> w.key;
        if (begin != "begin")
            return std::nullopt;
        if (kind == "set") {
            in >> w.type;
            // Drops the one space after the type, so getline keeps any further spaces as part of
            // the value.
            in.get();
            std::getline(in, w.value);
        } else if (kind == "png") {
            w.setting = false;
            in >> w.picture[0] >> w.picture[1] >> w.picture[2];
        } else {
            return std::nullopt;
        }
        return w;
    }
};

// Compares in the type that was written, turning the announced text into that type first; a type
// not listed is compared as a string.
bool holds(const kiln::Value& stored, const Write& w)
{
    // A missing value must not pass for a written false, 0 or empty string.
    if (stored.getType() == kiln::Value::Type::NONE)
        return false;
    if (w.type == "bool")
        return stored.asBool() == (w.value == "true");
    if (w.type == "int")
        return stored.asInt() == std::stoi(w.value);
    if (w.type == "float")
        return stored.asFloat() == std::stof(w.value);
    if (w.type == "double")
        return stored.asDouble() == std::stod(w.value);
    return stored.asString() == w.value;
}

// The expected pixels are computed again from the announced width, height and pattern, so no copy
// of the picture has to be kept.
bool wholePicture(const std::string& path, const Write& w)
{
    kiln::Image* image = new kiln::Image();
    bool same = image->initWithImageFile(path) && image->getWidth() == w.picture[0] &&
                image->getHeight() == w.picture[1];
    if (same) {
        std::vector<uint8_t> want = KillWriterPicture::pixels(w.picture[0], w.picture[1], w.picture[2]);
        // Lengths are compared first because std::equal reads as many bytes from the image as want
        // holds.
        same = image->getDataLen() == want.size() && std::equal(want.begin(), want.end(), image->getData());
    }
    image->release();
    return same;
}

// The writer, started on the folder, with its input and output as pipes.
class Writer {
public:
    Writer(const fs::path& folder, uint64_t seed, const fs::path& log)
    {
        int in[2], out[2];
        // Without pipes the descriptors stay -1; poll ignores such a descriptor, so line() gives
        // nothing after its timeout and the wait for "ready" fails.
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        // After the fork each side closes the pipe ends it does not use. An output end left open
        // in the parent would keep read from ever reporting the end, and an input end left open in
        // the child would keep it from seeing its input close.
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0)
                ::dup2(err, STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            // If the program cannot be started, _exit ends the child without running the test
            // process's exit handlers or flushing its copied buffers a second time.
            const std::string seedText = std::to_string(seed);
            ::execl(BAKEWISE_KILL_WRITER, BAKEWISE_KILL_WRITER, folder.c_str(), seedText.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
    }
    ~Writer()
    {
        // Only a positive pid is signalled: kill with -1 would reach every process that the test
        // may signal.
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_in >= 0)
            ::close(_in);
        if (_out >= 0)
            ::close(_out);
    }

    // The next line, or none at the end of the output or after 10 s.
    std::optional<std::string> line()
    {
        // A read may bring several lines or part of one. From "done\nbeg" the call returns "done"
        // and keeps "beg" for the next; a last line without its line break, cut off by a kill, is
        // never returned.
        for (;;) {
            size_t end = _buffer.find('\n');
            if (end != std::string::npos) {
                std::string l = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return l;
            }
            struct pollfd p = {_out, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                return std::nullopt;
            char chunk[65536];
            ssize_t n = ::read(_out, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            _buffer.append(chunk, static_cast<size_t>(n));
        }
    }
    void go() { (void)!::write(_in, "go\n", 3); }
    // Kills it and collects what it said before it died.
    std::vector<std::string> killAndCollect()
    {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
        // The process has been reaped, so its number may be given to another; the destructor must
        // not signal it.
        _pid = -1;
        // What the writer wrote stays in the pipe after its death. It is read until the end, so a
        // "done" said just before the kill still counts.
        std::vector<std::string> lines;
        while (std::optional<std::string> l = line())
            lines.push_back(*l);
        return lines;
    }
    // Lets it end by itself (its input closes).
    bool finish()
    {
        ::close(_in);
        _in = -1;
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        // Death by a signal counts as failure, like a nonzero exit status.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

std::vector<std::string> temporariesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Matches anywhere in the name, so a suffix after ".tmp" does not hide a file.
        if (name.find(".tmp") != std::string::npos)
            found.push_back(name);
    }
    return found;
}

class KillDuringWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes that run at the same time out of each other's
        // folders.
        _root = fs::path(::testing::TempDir()) / ("bakewise-kills-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "writable");
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    // Checks the folder against the writes that returned, and the one under
    // way when the writer was killed, which may or may not have landed; what
    // did is taken as written.
    void checkAfterKill(const std::optional<Write>& underWay, int kill)
    {
        const fs::path folder = _root / "writable";
        const fs::path file = folder / "UserDefault.xml";
        // Until a first settings write has returned, the file may rightly be absent.
        if (!_settings.empty()) {
            ASSERT_TRUE(fs::exists(file)) << "kill " << kill;
            std::ifstream in(file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            kiln::Value root = kiln::PlistParser::parse(text, file.string());
            ASSERT_EQ(root.getType(), kiln::Value::Type::MAP) << "kill " << kill << ": the settings do not parse";
            const kiln::ValueMap& stored = root.asValueMap();
            // The entries are taken by reference, so that accepting a newer value below also
            // changes what later kills are checked against.
            for (auto& [key, written] : _settings) {
                auto it = stored.find(key);
                const kiln::Value value = it == stored.end() ? kiln::Value() : it->second;
                // With 3 confirmed and 5 under way for a key, a stored 5 becomes the expected
                // value and a stored 3 is checked as before; anything else fails. Without taking
                // over the 5, the next round would wrongly ask for 3.
                if (underWay && underWay->setting && underWay->key == key && holds(value, *underWay)) {
                    written = *underWay;
                    continue;
                }
                EXPECT_TRUE(holds(value, written)) << "kill " << kill << ": " << key << " holds \""
                                                   << value.asString().substr(0, 40) << "\", not \""
                                                   << written.value.substr(0, 40) << "\"";
            }
            // A key written for the first time may be missing after the kill, so it is expected
            // from now on only if its value landed.
            if (underWay && underWay->setting && !_settings.count(underWay->key)) {
                auto it = stored.find(underWay->key);
                if (it != stored.end() && holds(it->second, *underWay))
                    _settings[underWay->key] = *underWay;
            }
        }
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (e.path().extension() != ".png")
                continue;
            // If the new picture did not land whole, the check falls through to the one saved
            // before it under the same name.
            if (underWay && !underWay->setting && underWay->key == name && wholePicture(e.path().string(), *underWay)) {
                _pictures[name] = *underWay;
                continue;
            }
            auto written = _pictures.find(name);
            ASSERT_NE(written, _pictures.end()) << "kill " << kill << ": " << name << " was never saved whole";
            EXPECT_TRUE(wholePicture(e.path().string(), written->second))
                << "kill " << kill << ": " << name << " is not the whole picture last saved";
        }
        // The loop above sees only files that exist, so a saved picture that vanished needs this
        // check of its own.
        for (const auto& [name, written] : _pictures)
            EXPECT_TRUE(fs::exists(folder / name)) << "kill " << kill << ": " << name << ", saved, is gone";
    }

    // Replays the writer's lines: a "begin" becomes the write under way, and "done" moves it into
    // the expected state, replacing an older write of the same key. What is left in underWay at
    // the end was announced but not confirmed, though it may already be on disk.
    void commit(const std::vector<std::string>& lines, std::optional<Write>& underWay)
    {
        for (const std::string& l : lines) {
            if (l == "done" && underWay) {
                (underWay->setting ? _settings : _pictures)[underWay->key] = *underWay;
                underWay.reset();
            } else if (std::optional<Write> w = Write::parse(l)) {
                underWay = w;
            }
        }
    }

    fs::path _root;
    // The expected state grows over all kills, as the folder does: each writer starts on what the
    // ones before it left.
    std::map<std::string, Write> _settings;
    std::map<std::string, Write> _pictures;
};

TEST_F(KillDuringWriteTest, SettingsAndSnapshotsSurviveFiftyKills)
{
    const fs::path folder = _root / "writable";
    const fs::path log = _root / "writer.log";
    std::mt19937_64 random(kSeed);
    int duringSettings = 0, duringPictures = 0, between = 0, temporariesLeft = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        // The engine gives a writer seed and then a wait in each round; another draw in between
        // would change the rounds that follow.
        Writer writer(folder, random(), log);
        ASSERT_EQ(writer.line(), std::optional<std::string>("ready")) << "start " << kill;
        // The start has cleaned up after the kill before it.
        EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{}) << "after the start before kill " << kill;
        writer.go();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, kLongestWaitMs * 1000)(random)));
        std::optional<Write> underWay;
        commit(writer.killAndCollect(), underWay);
        (underWay ? (underWay->setting ? duringSettings : duringPictures) : between)++;
        // Counted before the next start, which is expected to remove them.
        temporariesLeft += static_cast<int>(temporariesIn(folder).size());
        checkAfterKill(underWay, kill);
        // A failed ASSERT in checkAfterKill leaves only that function, so the test has to stop
        // here itself.
        if (HasFatalFailure())
            return;
    }
    // One more start, as the last kill also needs one to clean up after it. This writer is not
    // told to go; it must end with status 0 once its input closes.
    Writer last(folder, random(), log);
    ASSERT_EQ(last.line(), std::optional<std::string>("ready"));
    EXPECT_EQ(temporariesIn(folder), std::vector<std::string>{}) << "after the last start";
    EXPECT_TRUE(last.finish());

    std::printf("%d kills: %d during a settings write, %d during a snapshot, %d between writes; %d temporaries left "
                "by them; %zu settings and %zu snapshots kept\n",
                kKills, duringSettings, duringPictures, between, temporariesLeft, _settings.size(), _pictures.size());
    // If no kill had fallen inside a write of either kind, the checks above would have shown
    // nothing about interrupted writes.
    EXPECT_GT(duringSettings, 0);
    EXPECT_GT(duringPictures, 0);
}

}  // namespace
