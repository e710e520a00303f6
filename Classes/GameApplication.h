#pragma once
#include "kiln/app/Application.h"

// The game's application object: sets up the surface, the frame rate and
// the 640 x 960 design space at launch and starts the loading screen.
// Background and foreground only stop and restart the frame loop; music and
// effects go on as they were.
class GameApplication : public kiln::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
