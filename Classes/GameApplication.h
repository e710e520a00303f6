#pragma once
#include "kiln/app/Application.h"

// The game's application object. For now it only sets up the view and runs
// an empty scene; the loading screen takes its place once the screens exist.
class GameApplication : public kiln::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
