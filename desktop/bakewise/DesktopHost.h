#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "InputScript.h"
#include "ScreenTracer.h"
#include "TraceWriter.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class AppDriver;
class Application;
class Canvas;
}  // namespace kiln

namespace desktop {
class SdlWindowView;

// The game's host on a desktop: sets up files, sound, the random sources and
// the trace, creates the view when the game asks for one (a window, or none
// when headless), launches the application and drives its frames at exactly
// 1/60 s of game time each: paced to the clock in a window, as fast as
// possible headless.
//
// Frame f of a run (counted from 1) plays the input script's events of frame
// f into the input queue before the engine runs the frame; the screenshots
// and tree dumps asked for in frame f are taken after it. The first screen
// enters at the boundary of frame 0, at the end of the launch.
class DesktopHost {
public:
    // Headless without a stop, this many frames after the script's last
    // event (or from the start without one).
    static constexpr long long kTailFrames = 60;
    static constexpr long long kDefaultHeadlessFrames = 600;

    explicit DesktopHost(const Options& options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The exit status: 0 when the run ends, 1 when it cannot start (an input
    // script that cannot be read, a trace file, screenshot folder or writable
    // folder that cannot be made, a game that does not launch).
    int run(kiln::Application& app);

    // The folder the assets are read from when --assets is not given:
    // $BAKEWISE_ASSETS, else the build's generated folder next to the program.
    static std::string defaultAssetDir();

    // Hands --permissions, --album (the folder album folders go into) and
    // --diagonal to the host services, and stores --privacy-url as the
    // game's privacy address.
    void applyHostSettings();

    // Draws the running scene (or transition) and saves it as an opaque PNG;
    // false when it could not.
    bool captureScreen(const std::string& path);
    // Draws the running scene into the window.
    void presentFrame();

private:
    bool setUp();
    void tearDown();
    void playScriptEvents(long long frame);
    void finishFrame(long long frame);
    void tapNode(const InputEvent& event);
    void dumpTree();
    std::string shotsFolder() const;
    bool scriptTakesShots() const;
    std::string shotPath(const std::string& name) const;
    long long stopFrame() const;

    Options _options;
    InputScript _script;
    size_t _nextEvent = 0;
    TraceWriter _trace;
    ScreenTracer _screens;
    std::unique_ptr<kiln::AppDriver> _driver;
    SdlWindowView* _window = nullptr;  // the Director holds it
    bool _sdlVideo = false;

    // Where each tapnode's finger went down, by script line.
    struct PendingUp {
        int line;
        kiln::Vec2 point;
    };
    std::vector<PendingUp> _pendingUps;
    std::vector<std::string> _shotsAfterFrame;
    bool _dumpAfterFrame = false;
    std::unique_ptr<kiln::Canvas> _windowFrame;
};

}  // namespace desktop
