/*
 * Turns the program's arguments into an Options value or one error message, and works out the stop
 * frame from the result. Options that take a value go through a table of handlers, each of which
 * converts the text, stores it and answers whether it is good; --help and --headless are dealt
 * with before the table. The parse helpers at the top leave their output untouched unless the
 * whole text is valid. Rules that span two options are tested after the loop, since the options
 * may come in any order. When a parse fails, the Options may be partly filled.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "GameTime.h"
#include "kiln/platform/UrlOpener.h"

namespace desktop {

namespace {

// Accepts the text only as a whole: strtod stops at the first character it cannot use, so "10s"
// leaves end one short of the text's end and is refused. Empty text must be caught first, because
// there strtod stops at the start, which is also the end.
bool parseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // errno is cleared before the call because strtod sets it on a range error but does not reset
    // it on success. "inf" and "nan" convert without an error, so they need the isfinite test.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parseInteger(const std::string& text, long long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    out = v;
    return true;
}

// Splits at the first x or X: "640x960" gives 640 and 960. For "1x2x3" the second part is "2x3",
// which parseInteger refuses, and "640x" fails on its empty second part.
bool parseSize(const std::string& text, int& w, int& h)
{
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    long long a = 0, b = 0;
    if (!parseInteger(text.substr(0, x), a) || !parseInteger(text.substr(x + 1), b))
        return false;
    // The limits are tested on the long long values, before the casts, so a huge number cannot
    // wrap into a valid int.
    if (a <= 0 || b <= 0 || a > CommandLine::kMaxScreenSide || b > CommandLine::kMaxScreenSide)
        return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

long long Options::stopFrame() const
{
    if (frames >= 0)
        return frames;
    if (seconds >= 0)
        return std::llround(seconds * 60.0);
    return -1;
}

// A variable that is set but empty names no display, hence the test of its first character.
bool CommandLine::displayNamed()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool CommandLine::parse(int argc, char** argv, Options& options, std::string& error)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parse(args, options, error);
}

// Reads the arguments from left to right. A repeated option overwrites its earlier value, and the
// first bad argument ends the parse with its own error.
bool CommandLine::parse(const std::vector<std::string>& args, Options& options, std::string& error,
                        bool hasDisplay)
{
    // Drops whatever an earlier parse left in the caller's object. The handlers below capture it
    // by reference and write straight into it.
    options = Options();
    using Handler = std::function<bool(const std::string& value)>;
    // Options taking a value; each handler answers whether the value is good.
    const std::map<std::string, Handler> valued = {
        {"--seconds",
         [&](const std::string& v) {
             // The value is stored before its range is tested, so a number out of range stays in
             // options; the false answer then ends the parse.
             return parseDouble(v, options.seconds) && options.seconds >= 0 && options.seconds <= kMaxGameSeconds;
         }},
        {"--frames",
         [&](const std::string& v) {
             return parseInteger(v, options.frames) && options.frames >= 0 && options.frames <= kMaxGameFrames;
         }},
        {"--input", [&](const std::string& v) { options.inputFile = v; return !v.empty(); }},
        {"--trace", [&](const std::string& v) { options.traceFile = v; return !v.empty(); }},
        {"--shots", [&](const std::string& v) { options.shotsDir = v; return !v.empty(); }},
        {"--shot-every",
         [&](const std::string& v) {
             long long n = 0;
             // The upper bound keeps the cast to int within range.
             if (!parseInteger(v, n) || n <= 0 || n > 1000000000)
                 return false;
             options.shotEvery = static_cast<int>(n);
             return true;
         }},
        {"--assets", [&](const std::string& v) { options.assetsDir = v; return !v.empty(); }},
        {"--writable", [&](const std::string& v) { options.writableDir = v; return !v.empty(); }},
        {"--seed",
         [&](const std::string& v) {
             long long n = 0;
             if (!parseInteger(v, n) || n < 0)
                 return false;
             options.seed = static_cast<unsigned long long>(n);
             // Tells an explicit seed of 0 from no seed at all, which the number alone cannot do.
             options.seedGiven = true;
             return true;
         }},
        {"--size", [&](const std::string& v) { return parseSize(v, options.width, options.height); }},
        {"--permissions",
         [&](const std::string& v) {
             if (v == "grant")
                 options.permissions = Options::Permissions::GRANT;
             else if (v == "refuse")
                 options.permissions = Options::Permissions::REFUSE;
             else
                 return false;
             return true;
         }},
        {"--album", [&](const std::string& v) { options.albumDir = v; return !v.empty(); }},
        {"--diagonal",
         [&](const std::string& v) {
             options.diagonalGiven = true;
             return parseDouble(v, options.diagonal) && options.diagonal > 0;
         }},
        {"--privacy-url",
         [&](const std::string& v) {
             options.privacyUrl = v;
             return kiln::UrlOpener::isAllowed(v);
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = name.find('=');
        // Only arguments that begin with -- are split, and at the first '=', so "--input=a=b"
        // gives the name --input and the value "a=b". inlineValue is needed besides the value:
        // "--input=" has an empty value, and the loop must refuse it rather than take the next
        // argument instead.
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (name == "--help" || name == "-h") {
            // Help does not end the parse: a wrong argument after it still gives an error.
            options.help = true;
            continue;
        }
        if (name == "--headless") {
            if (inlineValue) {
                error = "--headless takes no value";
                return false;
            }
            options.headlessAsked = true;
            continue;
        }
        auto it = valued.find(name);
        if (it == valued.end()) {
            error = "unknown option " + args[i];
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and moves the index past it, so the
            // loop does not read the value as an option.
            value = args[++i];
        }
        if (!it->second(value)) {
            error = "bad value for " + name + ": '" + value + "'";
            return false;
        }
    }

    // Both fields start at -1, so zero or more means that the option was given.
    if (options.seconds >= 0 && options.frames >= 0) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    if (options.shotEvery > 0 && options.shotsDir.empty()) {
        error = "--shot-every needs --shots DIR";
        return false;
    }
    // A window needs both a display and no --headless; any other case is headless.
    options.headless = options.headlessAsked || !hasDisplay;
    return true;
}

std::string CommandLine::usage()
{
    return "usage: bakewise [options]\n"
           "Runs the game in a window, or headless when asked or when there is no display.\n"
           "\n"
           "  --headless             no window and no sound device (default: a window when\n"
           "                         $DISPLAY or $WAYLAND_DISPLAY is set, else headless)\n"
           "  --seconds S            stop after S seconds of game time (at most a year)\n"
           "  --frames N             stop after N frames, 60 a second (at most a year's);\n"
           "                         default for both: a window runs until it is closed,\n"
           "                         headless ends 1 s after the input script's last\n"
           "                         event, or after 10 s without a script\n"
           "  --input FILE           play the input script FILE (TIME VERB ARGS lines;\n"
           "                         default: none)\n"
           "  --trace FILE           write what happens as JSON lines into FILE\n"
           "                         (default: no trace)\n"
           "  --shots DIR            folder for screenshots, made at start-up (default:\n"
           "                         shots, made only when the script takes shots)\n"
           "  --shot-every N         a screenshot every N frames, named by frame; needs\n"
           "                         --shots (default: only the script's shots)\n"
           "  --assets DIR           asset folder (default: $BAKEWISE_ASSETS, else the\n"
           "                         build's assets folder next to the program)\n"
           "  --writable DIR         folder for settings and saved files (default:\n"
           "                         $XDG_DATA_HOME/bakewise, else ~/.local/share/bakewise)\n"
           "  --seed N               seed for every random source of the game (default: a\n"
           "                         fixed seed, so runs repeat)\n"
           "  --size WxH             screen size the game adapts to, at most 8192 a side\n"
           "                         (default 640x960)\n"
           "  --permissions grant|refuse   answer to runtime permission requests\n"
           "                         (default grant)\n"
           "  --album DIR            folder that album saves go to (default:\n"
           "                         $XDG_PICTURES_DIR, else ~/Pictures)\n"
           "  --diagonal INCHES      screen diagonal reported to the game (default 6.0)\n"
           "  --privacy-url URL      http(s) address of the privacy page, stored as the\n"
           "                         game's \"privacy_url\" setting (default: the stored\n"
           "                         one, else https://example.com/bakewise/privacy)\n"
           "  --help                 this text\n"
           "\n"
           "Exit status: 0 when the run ends; 1 when it cannot start (an input script\n"
           "that cannot be read, a trace file, screenshot folder or writable folder that\n"
           "cannot be made, a game that does not launch); 2 for a wrong command line.\n";
}

}  // namespace desktop
