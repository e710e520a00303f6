#pragma once
#include <string>
#include <vector>

namespace desktop {

// The options of the `bakewise` program. Every value is checked when it is
// parsed; a run never starts with a half-understood command line.
struct Options {
    enum class Permissions { GRANT, REFUSE };

    bool headless = false;         // no window and no sound device
    bool headlessAsked = false;    // --headless was given (not only guessed)
    double seconds = -1;           // --seconds: stop after this much game time
    long long frames = -1;         // --frames: stop after this many frames
    std::string inputFile;         // --input
    std::string traceFile;         // --trace
    std::string shotsDir;          // --shots
    int shotEvery = 0;             // --shot-every (0: only the script's shots)
    std::string assetsDir;         // --assets (empty: found next to the program)
    std::string writableDir;       // --writable (empty: the per-user folder)
    bool seedGiven = false;
    unsigned long long seed = 0;   // --seed
    int width = 640, height = 960; // --size WxH: the screen the game adapts to
    Permissions permissions = Permissions::GRANT;
    std::string albumDir;          // --album (empty: the pictures folder)
    bool diagonalGiven = false;
    double diagonal = 6.0;         // --diagonal, inches
    std::string privacyUrl;        // --privacy-url (empty: the stored or default address)
    bool help = false;

    // The frame after which the run stops, or -1 when only the game or the
    // window ends it.
    long long stopFrame() const;
};

// Parses the arguments (without the program name). Returns false and sets
// `error` on a wrong command line. Without a display the run is headless
// whether or not --headless was given.
class CommandLine {
public:
    // The largest screen side --size takes, in pixels.
    static constexpr int kMaxScreenSide = 8192;

    static bool parse(const std::vector<std::string>& args, Options& options, std::string& error,
                      bool hasDisplay);
    static bool parse(const std::vector<std::string>& args, Options& options, std::string& error)
    {
        return parse(args, options, error, displayNamed());
    }
    // argv as main() has it.
    static bool parse(int argc, char** argv, Options& options, std::string& error);

    // Whether a window can be shown at all: an X or Wayland display is named.
    static bool displayNamed();

    static std::string usage();
};

}  // namespace desktop
