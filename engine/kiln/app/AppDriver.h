#pragma once
#include <cstdint>

namespace kiln {
class Application;

// Runs an application: launches it, runs frames through the director, and
// passes on going to the background and coming back. Works without an
// application too (frames and life-cycle events only).
class AppDriver {
public:
    explicit AppDriver(Application* app = nullptr);

    Application* getApplication() const { return _app; }

    // initGLContextAttrs, then applicationDidFinishLaunching; its answer.
    bool launch();
    // Runs up to n frames, fewer if the program asked to end. Returns the
    // number run.
    int runFrames(int n);
    // One frame; false (and nothing done) once the program asked to end.
    bool step();

    // The application's hook, then the "event_come_to_background" event.
    void enterBackground();
    // The "event_come_to_foreground" event, then the application's hook.
    void enterForeground();
    bool isInBackground() const { return _background; }

private:
    Application* _app;
    bool _background = false;
};

}  // namespace kiln
