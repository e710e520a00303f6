/*
 * Reads an input script into a list of events that the host can play frame by frame. Text from a
 * file or a string is cut into lines, and each line into words that are checked against a table of
 * verbs; a good line adds one or two events, and a bad one is logged, counted and skipped. Taps
 * become a press and a later release, so the list is out of order until finish() sorts it. Reading
 * a new script first drops the old one.
 */
#include "InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "GameTime.h"
#include "kiln/base/Log.h"
#include "kiln/platform/ReadLimits.h"

namespace desktop {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Takes the word only if strtod uses all of it and the number is finite. The test for empty text
// is needed because strtod then stops at the start, which is also the end, and would seem to have
// read everything.
bool toDouble(std::string_view word, double& out)
{
    const std::string text(word);  // strtod wants the terminating zero
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// The range is tested on the long, before it is narrowed to int. Signs and digits only: "1e3"
// stops at the e and is refused.
bool toFinger(std::string_view word, int& out)
{
    const std::string text(word);
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || v < 0 || v > 1000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

// Negative points are accepted down to the same limit, so a touch may lie off the screen.
bool toCoordinate(std::string_view word, float& out)
{
    double v = 0;
    if (!toDouble(word, v) || std::fabs(v) > InputScript::kMaxCoordinate)
        return false;
    out = static_cast<float>(v);
    return true;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The first words of a line, without copying it; `count` is every word's.
constexpr size_t kWordsKept = 6;  // time, verb, three arguments and one more
// The words are views into the line and are valid only as long as its text is. count may be larger
// than the array, so it must be compared with kWordsKept before it is used to index.
struct Words {
    std::array<std::string_view, kWordsKept> word;
    size_t count = 0;
};

Words splitWords(std::string_view line)
{
    Words w;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i == line.size())
            break;
        size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        // Words past the sixth are counted but not stored. "1.5 down 0 100 200 # a note" gives a
        // count of 8 with "#" as the last word kept.
        if (w.count < kWordsKept)
            w.word[w.count] = line.substr(start, i - start);
        ++w.count;
    }
    return w;
}

struct VerbInfo {
    const char* name;
    InputEvent::Verb verb;
    int args;
};

// "tap" shares the DOWN verb but takes no finger id, so parseLine tells it apart by its name.
const VerbInfo kVerbs[] = {
    {"down", InputEvent::Verb::DOWN, 3},
    {"move", InputEvent::Verb::MOVE, 3},
    {"up", InputEvent::Verb::UP, 3},
    {"cancel", InputEvent::Verb::CANCEL, 3},
    {"tap", InputEvent::Verb::DOWN, 2},
    {"tapnode", InputEvent::Verb::TAP_NODE, 1},
    {"back", InputEvent::Verb::BACK, 0},
    {"background", InputEvent::Verb::BACKGROUND, 0},
    {"foreground", InputEvent::Verb::FOREGROUND, 0},
    {"shot", InputEvent::Verb::SHOT, 1},
    {"dump", InputEvent::Verb::DUMP, 0},
};

}  // namespace

// Rounds to the nearest frame at 60 a second: 1.5 s is frame 90. Time 0 becomes frame 1, because
// the host's loop starts there.
long long InputScript::frameForTime(double seconds)
{
    // Callers keep seconds within [0, kMaxGameSeconds], where this fits.
    return std::max<long long>(1, std::llround(60.0 * seconds));
}

const char* InputScript::verbName(InputEvent::Verb verb)
{
    // There is no default case, so a compiler can warn when a new verb is missing here.
    switch (verb) {
    case InputEvent::Verb::DOWN: return "down";
    case InputEvent::Verb::MOVE: return "move";
    case InputEvent::Verb::UP: return "up";
    case InputEvent::Verb::CANCEL: return "cancel";
    case InputEvent::Verb::TAP_NODE: return "tapnode";
    case InputEvent::Verb::TAP_NODE_UP: return "tapnode up";
    case InputEvent::Verb::BACK: return "back";
    case InputEvent::Verb::BACKGROUND: return "background";
    case InputEvent::Verb::FOREGROUND: return "foreground";
    case InputEvent::Verb::SHOT: return "shot";
    case InputEvent::Verb::DUMP: return "dump";
    }
    return "?";
}

// Shortens text for messages without cutting a UTF-8 character in two: it stops at the first byte
// of the character after the last one allowed. Text of exactly kQuotedCharacters characters is
// returned whole.
std::string InputScript::quoted(std::string_view text)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == kQuotedCharacters)
            return std::string(text.substr(0, i)) + "...";
    }
    return std::string(text);
}

// The last event is the latest only once finish() has sorted the list.
long long InputScript::lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

void InputScript::clear()
{
    _events.clear();
    _badLines = 0;
}

// Fails only when the file itself cannot be read. Bad lines are logged and skipped and the answer
// is still true, unlike parse(), which answers false for them.
bool InputScript::load(const std::string& path)
{
    clear();
    struct stat st;
    // Opening a folder as a stream can succeed on Linux and fail only at the first read, so it is
    // tested by itself, with its own message.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        kiln::log("input script %s is a folder, not a file", path.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in || !kiln::ReadLimits::fileSizeAllowed(path, "input script")) {
        kiln::log("input script %s cannot be read", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line))
        addLine(line, ++number, path);
    // getline ends the loop in the same way at the end of the file and on a read error; bad()
    // tells them apart. The events read so far are dropped, so that half a script is not played.
    if (in.bad()) {
        kiln::log("input script %s cannot be read to its end", path.c_str());
        clear();
        return false;
    }
    finish();
    return true;
}

bool InputScript::parse(const std::string& text, const std::string& source)
{
    clear();
    std::string_view rest(text);
    int number = 0;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        addLine(rest.substr(0, end), ++number, source);
        // find returns npos on a last line without a newline; substr then took all that was left,
        // and the empty view ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return finish();
}

void InputScript::addLine(std::string_view line, int number, const std::string& source)
{
    // Left in place, the mark would stick to the first word and make its time unreadable.
    if (number == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        line.remove_prefix(kByteOrderMark.size());
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::string error;
    if (!parseLine(line, number, error)) {
        ++_badLines;
        kiln::log("%s:%d: %s, line skipped: %s", source.c_str(), number, error.c_str(), quoted(line).c_str());
    }
}

bool InputScript::finish()
{
    // Several events of one frame keep their file order; a tap's up sorts
    // among the lines of its own frame by the tap's line.
    std::stable_sort(_events.begin(), _events.end(), [](const InputEvent& a, const InputEvent& b) {
        if (a.frame != b.frame)
            return a.frame < b.frame;
        return a.line < b.line;
    });
    return _badLines == 0;
}

// Adds events only after all checks of the line have passed, so a refused line leaves nothing
// behind. Blank lines and those starting with '#' are good and add nothing.
bool InputScript::parseLine(std::string_view line, int number, std::string& error)
{
    const Words w = splitWords(line);
    if (w.count == 0 || w.word[0][0] == '#')
        return true;

    double seconds = 0;
    if (!toDouble(w.word[0], seconds) || seconds < 0 || seconds > kMaxGameSeconds) {
        error = "bad time '" + quoted(w.word[0]) + "'";
        return false;
    }
    if (w.count < 2) {
        error = "no verb";
        return false;
    }
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
        if (w.word[1] == v.name)
            info = &v;
    if (!info) {
        error = "unknown verb '" + quoted(w.word[1]) + "'";
        return false;
    }
    const size_t wanted = 2 + static_cast<size_t>(info->args);
    // An extra word is allowed when it starts a comment. wanted is at most 5, for the verbs with
    // three arguments, so this index stays within the six words kept.
    if (w.count > wanted && w.word[wanted][0] != '#') {
        error = "too many arguments for " + std::string(info->name);
        return false;
    }
    if (w.count < wanted) {
        error = "too few arguments for " + std::string(info->name);
        return false;
    }
    const std::string_view* args = w.word.data() + 2;

    InputEvent e;
    e.frame = frameForTime(seconds);
    e.line = number;
    e.verb = info->verb;
    const std::string_view verb = info->name;
    if (verb == "tap") {
        if (!toCoordinate(args[0], e.x) || !toCoordinate(args[1], e.y)) {
            error = "bad point";
            return false;
        }
        e.id = kTapFinger;
        // push_back copies the event, so the same object can be turned into the release.
        _events.push_back(e);
        e.verb = InputEvent::Verb::UP;
        e.frame += kTapFrames;
        _events.push_back(e);
        return true;
    }
    if (info->args == 3) {
        if (!toFinger(args[0], e.id)) {
            error = "bad finger id '" + quoted(args[0]) + "'";
            return false;
        }
        if (!toCoordinate(args[1], e.x) || !toCoordinate(args[2], e.y)) {
            error = "bad point";
            return false;
        }
    } else if (info->args == 1) {
        e.text = std::string(args[0]);
        // The host joins this name to the screenshot folder, so a slash or a dot name would lead
        // to another place than a file in it.
        if (e.verb == InputEvent::Verb::SHOT &&
            (e.text.find('/') != std::string::npos || e.text == "." || e.text == "..")) {
            error = "a shot's name is a file name, not a path";
            return false;
        }
    }
    _events.push_back(e);
    if (e.verb == InputEvent::Verb::TAP_NODE) {
        // The release has no point of its own, as the node is found only when the script plays. It
        // keeps the line number, by which the host finds the point of the press.
        e.verb = InputEvent::Verb::TAP_NODE_UP;
        e.frame += kTapFrames;
        _events.push_back(e);
    }
    return true;
}

}  // namespace desktop
