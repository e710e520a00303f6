#include "InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kiln/base/Log.h"
#include "kiln/platform/ReadLimits.h"

namespace desktop {

namespace {

bool toDouble(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool toFinger(const std::string& text, int& out)
{
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size() || v < 0 || v > 1000000)
        return false;
    out = static_cast<int>(v);
    return true;
}

struct VerbInfo {
    const char* name;
    InputEvent::Verb verb;
    int args;  // -1 for tap, which has its own shape
};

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

long long InputScript::frameForTime(double seconds)
{
    return std::max<long long>(1, std::llround(60.0 * seconds));
}

const char* InputScript::verbName(InputEvent::Verb verb)
{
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

long long InputScript::lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }

bool InputScript::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in || !kiln::ReadLimits::fileSizeAllowed(path, "input script")) {
        kiln::log("input script %s cannot be read", path.c_str());
        _events.clear();
        _badLines = 0;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    parse(text.str(), path);
    return true;
}

bool InputScript::parse(const std::string& text, const std::string& source)
{
    _events.clear();
    _badLines = 0;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string error;
        if (!parseLine(line, number, error)) {
            ++_badLines;
            kiln::log("%s:%d: %s, line skipped: %s", source.c_str(), number, error.c_str(), line.c_str());
        }
    }
    // Several events of one frame keep their file order; a tap's up sorts
    // among the lines of its own frame by the tap's line.
    std::stable_sort(_events.begin(), _events.end(), [](const InputEvent& a, const InputEvent& b) {
        if (a.frame != b.frame)
            return a.frame < b.frame;
        return a.line < b.line;
    });
    return _badLines == 0;
}

bool InputScript::parseLine(const std::string& line, int number, std::string& error)
{
    std::istringstream words(line);
    std::vector<std::string> w;
    std::string word;
    while (words >> word)
        w.push_back(word);
    if (w.empty() || w[0][0] == '#')
        return true;

    double seconds = 0;
    if (!toDouble(w[0], seconds) || seconds < 0) {
        error = "bad time '" + w[0] + "'";
        return false;
    }
    if (w.size() < 2) {
        error = "no verb";
        return false;
    }
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
        if (w[1] == v.name)
            info = &v;
    if (!info) {
        error = "unknown verb '" + w[1] + "'";
        return false;
    }
    std::vector<std::string> args(w.begin() + 2, w.end());
    if (args.size() > static_cast<size_t>(info->args)) {
        if (args[info->args][0] != '#') {
            error = "too many arguments for " + w[1];
            return false;
        }
        args.resize(info->args);
    }
    if (args.size() < static_cast<size_t>(info->args)) {
        error = "too few arguments for " + w[1];
        return false;
    }

    InputEvent e;
    e.frame = frameForTime(seconds);
    e.line = number;
    e.verb = info->verb;
    const std::string verb = w[1];
    if (verb == "tap") {
        double x = 0, y = 0;
        if (!toDouble(args[0], x) || !toDouble(args[1], y)) {
            error = "bad point";
            return false;
        }
        e.id = kTapFinger;
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
        _events.push_back(e);
        e.verb = InputEvent::Verb::UP;
        e.frame += kTapFrames;
        _events.push_back(e);
        return true;
    }
    if (info->args == 3) {
        double x = 0, y = 0;
        if (!toFinger(args[0], e.id)) {
            error = "bad finger id '" + args[0] + "'";
            return false;
        }
        if (!toDouble(args[1], x) || !toDouble(args[2], y)) {
            error = "bad point";
            return false;
        }
        e.x = static_cast<float>(x);
        e.y = static_cast<float>(y);
    } else if (info->args == 1) {
        e.text = args[0];
        if (e.verb == InputEvent::Verb::SHOT &&
            (e.text.find('/') != std::string::npos || e.text == "." || e.text == "..")) {
            error = "a shot's name is a file name, not a path";
            return false;
        }
    }
    _events.push_back(e);
    if (e.verb == InputEvent::Verb::TAP_NODE) {
        e.verb = InputEvent::Verb::TAP_NODE_UP;
        e.frame += kTapFrames;
        _events.push_back(e);
    }
    return true;
}

}  // namespace desktop
