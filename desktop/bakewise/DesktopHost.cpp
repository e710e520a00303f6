/*
 * Runs the game from set-up to shutdown: it prepares files, sound and trace, launches the
 * application, then repeats input, engine step, captures and, with a window, drawing and pacing.
 * Script events either go into the Director's input queue before the step or set a request that is
 * met after it. The view comes from a factory that the engine calls back, and which can still turn
 * the run headless when no window can be made. Set-up order matters, because later steps read the
 * headless choice and the loaded script. Each way out of a run goes through tearDown, which the
 * destructor calls again.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "DeviceInfo.h"
#include "NodeSelector.h"
#include "RuntimePermissionManager.h"
#include "Scenes/Start/PrivacyPage.h"
#include "SdlWindowView.h"
#include "TracingAudioBackend.h"
#include "TreeDumper.h"
#include "VKXInternalLibManager.h"
#include "kiln/app/AppDriver.h"
#include "kiln/app/Application.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/app/InputQueue.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/audio/SdlAudioBackend.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/base/Trace.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UrlOpener.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/SceneRenderer.h"

namespace desktop {

namespace {

// The name the game gives its view; used when it never asks for one.
const char* const kViewName = "VORIX3164";

// Follows symbolic links, as stat does, so a link to a folder counts as one. An empty or missing
// path gives false.
bool isDirectory(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Asks the kernel for the running program's path, which holds whatever the current folder or
// argv[0] is. readlink writes no terminating zero, so the string is built from the returned
// length. The result is empty when the link cannot be read.
std::string executableDir()
{
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return std::string();
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Wraps the chosen backend in the tracing one, so sound calls pass through the trace in both
// modes. It is called a second time when the window fails after set-up, to replace the SDL backend
// with the recording one.
void useAudioBackend(bool headless)
{
    std::unique_ptr<kiln::AudioBackend> inner;
    if (headless)
        inner = std::make_unique<kiln::RecordingAudioBackend>();
    else
        inner = std::make_unique<kiln::SdlAudioBackend>();
    kiln::AudioEngine::getInstance()->setBackend(std::make_unique<TracingAudioBackend>(std::move(inner)));
}

}  // namespace

DesktopHost::DesktopHost(const Options& options) : _options(options) {}

// Defined here because the header only forward-declares AppDriver and Canvas, and their unique_ptr
// members need the full types to delete them. After a finished run this is a second tearDown.
DesktopHost::~DesktopHost() { tearDown(); }

// An address in the environment wins without a check that it exists. The last line also returns a
// folder that was not found, so that setUp has a path to name in its log message.
std::string DesktopHost::defaultAssetDir()
{
    const char* env = std::getenv("BAKEWISE_ASSETS");
    if (env && *env)
        return env;
    std::string dir = executableDir();
    if (dir.empty())
        return "assets";
    // build/desktop/bakewise/bakewise finds build/assets; an installed
    // bin/bakewise finds a sibling assets/ folder.
    for (const char* relative : {"/../assets", "/../../assets"}) {
        std::string candidate = dir + relative;
        if (isDirectory(candidate))
            return candidate;
    }
    return dir + "/../assets";
}

// Returns false at the first thing that cannot be made or read, leaving the earlier steps in place
// for tearDown to undo. A missing display or asset folder is only logged and the run goes on.
bool DesktopHost::setUp()
{
    // Comes first because the fallback to headless changes the sound backend, the URL recording
    // and the stop frame chosen later. _sdlVideo notes that the subsystem is ours to quit.
    if (!_options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            _sdlVideo = true;
        } else {
            kiln::log("desktop: no display (%s); running headless", SDL_GetError());
            _options.headless = true;
        }
    }

    // The engine's own screen events name engine scenes; "enter" and "exit"
    // name the game's screens and replace them here.
    _trace.skipEvents({"scene_enter", "scene_exit"});
    if (!_options.traceFile.empty() && !_trace.open(_options.traceFile))
        return false;

    if (!_options.inputFile.empty() && !_script.load(_options.inputFile))
        return false;

    // The script must be loaded by now: scriptTakesShots looks through its events.
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    // A folder that cannot be made is one error now, not one per shot.
    if (!_options.shotsDir.empty() || scriptTakesShots()) {
        if (!files->createDirectory(shotsFolder())) {
            kiln::log("desktop: screenshot folder %s cannot be made", shotsFolder().c_str());
            return false;
        }
    }
    std::string assets = _options.assetsDir.empty() ? defaultAssetDir() : _options.assetsDir;
    if (!isDirectory(assets))
        kiln::log("desktop: asset folder %s not found; pictures and sounds will be missing", assets.c_str());
    files->setAssetRoot(assets);
    // The writable folder is chosen before applyHostSettings runs at the end, since that may store
    // the privacy address in the user settings.
    if (!_options.writableDir.empty()) {
        if (!files->createDirectory(_options.writableDir)) {
            kiln::log("desktop: writable folder %s cannot be made", _options.writableDir.c_str());
            return false;
        }
        files->setWritablePath(_options.writableDir);
    }

    if (_options.seedGiven)
        kiln::random::seedAll(_options.seed);

    kiln::AudioEngine::getInstance()->setFileResolver(
        [](const std::string& name) { return kiln::FileUtils::getInstance()->fullPathForFilename(name); });
    useAudioBackend(_options.headless);
    kiln::UrlOpener::setRecording(_options.headless);

    // The engine calls this later, during the launch or from run(), so it captures this and reads
    // the options as they are then. tearDown removes the factory before the host goes away.
    kiln::GLView::setFactory([this](const std::string& name) -> kiln::GLView* {
        if (!_options.headless) {
            // Fitted on copies, so that a headless view made after a failed window still has the
            // size that was asked for.
            int w = _options.width, h = _options.height;
            SdlWindowView::fitToDesktop(w, h);
            if (SdlWindowView* window = SdlWindowView::create(name, w, h)) {
                _window = window;
                window->setBackgroundCallbacks([this] { _driver->enterBackground(); },
                                               [this] { _driver->enterForeground(); });
                return window;
            }
            kiln::log("desktop: running headless");
            // Set-up has already chosen sound and URL handling for a window, so both are switched
            // here along with the flag. stopFrame is computed after the launch and sees the change
            // too.
            _options.headless = true;
            useAudioBackend(true);
            kiln::UrlOpener::setRecording(true);
        }
        return kiln::HeadlessView::create(name, static_cast<float>(_options.width),
                                          static_cast<float>(_options.height));
    });

    _screens.start();
    applyHostSettings();
    return true;
}

void DesktopHost::applyHostSettings()
{
    RuntimePermissionManager::getInstance()->setAnswer(_options.permissions == Options::Permissions::GRANT);
    if (!_options.albumDir.empty())
        VKXInternalLibManager::getInstance()->setPicturesFolder(_options.albumDir);
    DeviceInfo::setDiagonal(static_cast<float>(_options.diagonal));
    // The game reads the address from its stored settings, so it stays for
    // later runs that do not name one.
    if (!_options.privacyUrl.empty())
        kiln::UserDefault::getInstance()->setStringForKey(PrivacyPage::kSettingKey, _options.privacyUrl);
}

// Has to bear being called twice, and after a set-up that stopped halfway; hence the tests of
// _driver and _sdlVideo. The Director is reset while the driver still exists, and SDL video is
// quit last, after the view and the sound engine are gone.
void DesktopHost::tearDown()
{
    _screens.stop();
    _trace.close();
    kiln::GLView::setFactory(nullptr);
    if (_driver) {
        kiln::Director::getInstance()->reset();
        _driver.reset();
    }
    // The Director held the window, so this pointer is only forgotten, not deleted.
    _window = nullptr;
    kiln::AudioEngine::destroyInstance();
    if (_sdlVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _sdlVideo = false;
    }
}

// An explicit stop wins, and a window without one gets -1, which means no limit. Headless runs
// need an end of their own: a script whose last event is in frame 90 stops after frame 150, and an
// empty one after frame 600.
long long DesktopHost::stopFrame() const
{
    long long stop = _options.stopFrame();
    if (stop >= 0 || !_options.headless)
        return stop;
    return _script.events().empty() ? kDefaultHeadlessFrames : _script.lastFrame() + kTailFrames;
}

int DesktopHost::run(kiln::Application& app)
{
    if (!setUp()) {
        tearDown();
        return 1;
    }
    kiln::Director* director = kiln::Director::getInstance();
    kiln::Trace* trace = kiln::Trace::getInstance();
    // Must exist before the launch, because the window's background callbacks go through it.
    _driver = std::make_unique<kiln::AppDriver>(&app);
    if (!_driver->launch()) {
        kiln::log("desktop: the game did not start");
        trace->emit("quit");
        tearDown();
        return 1;
    }
    // A game that set no view while launching gets one here, before the first scene enters.
    if (!director->getView())
        director->setView(kiln::GLView::create(kViewName));
    // The first screen, asked for while launching, enters at the boundary of
    // frame 0.
    director->applyPendingSceneChanges();

    const long long stop = stopFrame();
    const double interval = 1.0 / 60.0;
    auto started = std::chrono::steady_clock::now();
    for (long long frame = 1; stop < 0 || frame <= stop; ++frame) {
        // Window events come before the trace frame is set, since they can send the game to the
        // background and so change isAnimating().
        if (_window) {
            _window->pollEvents();
            if (!_window->isOpen())
                break;
        }
        // What the host does in the input step belongs to the frame about to
        // run (no frame runs while the game is in the background).
        trace->setFrame(static_cast<long long>(director->getTotalFrames()) + (director->isAnimating() ? 1 : 0));
        playScriptEvents(frame);
        if (!_driver->step())
            break;
        finishFrame(frame);
        if (_window) {
            presentFrame();
            // Each due time is counted from the start, not from the previous frame, so the whole
            // milliseconds that SDL_Delay takes do not add up to a drift. Frame 120 is due 2 s
            // after the start.
            auto due = started + std::chrono::duration<double>(interval * static_cast<double>(frame));
            auto now = std::chrono::steady_clock::now();
            if (due > now)
                SDL_Delay(static_cast<Uint32>(std::chrono::duration<double, std::milli>(due - now).count()));
            else if (now - due > std::chrono::milliseconds(250))
                started = now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(interval * static_cast<double>(frame)));
        }
    }
    trace->emit("quit");
    tearDown();
    return 0;
}

// Plays the events due up to this frame and leaves _nextEvent at the first later one. This relies
// on the script's events being sorted by frame.
void DesktopHost::playScriptEvents(long long frame)
{
    kiln::InputQueue* input = kiln::Director::getInstance()->getInputQueue();
    using Phase = kiln::InputQueue::TouchPhase;
    using Verb = InputEvent::Verb;
    const std::vector<InputEvent>& events = _script.events();
    for (; _nextEvent < events.size() && events[_nextEvent].frame <= frame; ++_nextEvent) {
        const InputEvent& e = events[_nextEvent];
        switch (e.verb) {
        case Verb::DOWN: input->pushTouch(Phase::DOWN, e.id, e.x, e.y); break;
        case Verb::MOVE: input->pushTouch(Phase::MOVE, e.id, e.x, e.y); break;
        case Verb::UP: input->pushTouch(Phase::UP, e.id, e.x, e.y); break;
        case Verb::CANCEL: input->pushTouch(Phase::CANCEL, e.id, e.x, e.y); break;
        case Verb::TAP_NODE: tapNode(e); break;
        case Verb::TAP_NODE_UP:
            for (auto it = _pendingUps.begin(); it != _pendingUps.end(); ++it) {
                // The script line pairs a release with its press. When the press found no node
                // there is no entry, and the release does nothing.
                if (it->line == e.line) {
                    input->pushTouch(Phase::UP, InputScript::kTapFinger, it->point.x, it->point.y);
                    _pendingUps.erase(it);
                    break;
                }
            }
            break;
        case Verb::BACK:
            // Press and release go into the queue together, as one short key press within the same
            // frame.
            input->pushKey(kiln::KeyCode::BACK, true);
            input->pushKey(kiln::KeyCode::BACK, false);
            break;
        case Verb::BACKGROUND: _driver->enterBackground(); break;
        case Verb::FOREGROUND: _driver->enterForeground(); break;
        // Shots and dumps wait for finishFrame, so they show the result of this frame's step and
        // not the state before it.
        case Verb::SHOT: _shotsAfterFrame.push_back(e.text); break;
        case Verb::DUMP: _dumpAfterFrame = true; break;
        }
    }
}

// The node is looked up when the event plays, not when the script is read, so it matches the scene
// on screen in that frame.
void DesktopHost::tapNode(const InputEvent& event)
{
    kiln::Scene* scene = kiln::Director::getInstance()->getRunningScene();
    NodeSelector selector(event.text);
    kiln::Node* node = selector.findTopmost(scene);
    if (!node) {
        kiln::log("tapnode %s (line %d): no visible node matches; nothing tapped", event.text.c_str(), event.line);
        return;
    }
    kiln::Vec2 point = NodeSelector::tapPoint(*node);
    kiln::Director::getInstance()->getInputQueue()->pushTouch(kiln::InputQueue::TouchPhase::DOWN,
                                                             InputScript::kTapFinger, point.x, point.y);
    // The point is kept so that the finger goes up where it went down, even if the node has moved
    // or vanished by then.
    _pendingUps.push_back({event.line, point});
}

void DesktopHost::finishFrame(long long frame)
{
    // With --shot-every 60, frame 120 is saved as frame_000120.png; the zeros keep the files in
    // frame order when sorted by name.
    if (_options.shotEvery > 0 && frame % _options.shotEvery == 0) {
        char name[64];
        std::snprintf(name, sizeof(name), "frame_%06lld.png", frame);
        captureScreen(shotPath(name));
    }
    for (const std::string& name : _shotsAfterFrame)
        captureScreen(shotPath(name));
    _shotsAfterFrame.clear();
    if (_dumpAfterFrame) {
        // Several dump events in one frame share this flag and give one dump.
        _dumpAfterFrame = false;
        dumpTree();
    }
}

void DesktopHost::dumpTree()
{
    kiln::Scene* scene = kiln::Director::getInstance()->getRunningScene();
    kiln::Trace::getInstance()->emit("dump", {{"tree", TreeDumper::dump(scene)}});
}

std::string DesktopHost::shotsFolder() const
{
    return _options.shotsDir.empty() ? std::string("shots") : _options.shotsDir;
}

bool DesktopHost::scriptTakesShots() const
{
    const std::vector<InputEvent>& events = _script.events();
    return std::any_of(events.begin(), events.end(),
                       [](const InputEvent& e) { return e.verb == InputEvent::Verb::SHOT; });
}

// Adds the ending only when it is missing: "menu" and "menu.png" both become shots/menu.png in the
// default folder. The length test comes first because size() - 4 would wrap around for a shorter
// name.
std::string DesktopHost::shotPath(const std::string& name) const
{
    std::string file = name;
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0)
        file += ".png";
    return shotsFolder() + "/" + file;
}

bool DesktopHost::captureScreen(const std::string& path) { return kiln::SceneRenderer::captureScreen(path); }

void DesktopHost::presentFrame()
{
    if (!_window)
        return;
    // Made at the first frame shown and kept for the later ones, so headless runs do not create
    // it.
    if (!_windowFrame)
        _windowFrame = std::make_unique<kiln::Canvas>();
    kiln::SceneRenderer::renderFrame(*_windowFrame);
    _window->setFrame(_windowFrame->getData(), _windowFrame->getWidth(), _windowFrame->getHeight());
    _window->swapBuffers();
}

}  // namespace desktop
