#pragma once

namespace kiln {

// The game's application object: one per process. The driver calls the hooks.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one instance, or none.
    static Application* getInstance();

    // Asks for the drawing surface's buffers (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // Sets up the view and runs the first scene; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace kiln
