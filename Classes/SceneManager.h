#pragma once
#include "kiln/director/Director.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Scene.h"

// Every screen change of the game goes through here. No state of its own:
// the engine keeps the stack of screens.
//
// A switch asked for on behalf of a screen that is no longer the running one
// (it is fading out, or gone) does nothing and is logged. Screens chain their
// steps with delayed actions and timers, and those of a leaving screen keep
// running during its fade: without this rule the child who pressed home
// during a finish would be sent on to the next step anyway. Who asks is the
// node whose action, timer or touch handler is running (kiln::Caller); a
// request from outside any of those (start-up, a test) is always taken.
class SceneManager {
public:
    // Replaces the running screen by a new T (T::scene()), or runs it as the
    // first screen. Animated replacements always fade through white for 1 s,
    // whatever kind the caller names.
    template <class T>
    static void replaceTheScene(bool animated = true, int kind = -1)
    {
        (void)kind;
        if (!askedByRunningScreen("replace"))
            return;
        kiln::Scene* scene = T::scene();
        if (!scene) {
            logNoScene();
            return;
        }
        if (animated)
            scene = createTransitionScene(scene, 0);
        replaceOrRun(scene);
    }

    // Pushes a new T over the running screen with the transition of `kind`,
    // or runs it when nothing runs yet.
    template <class T>
    static void pushTheScene(int kind = 0)
    {
        if (!askedByRunningScreen("push"))
            return;
        kiln::Scene* scene = T::scene();
        if (!scene) {
            logNoScene();
            return;
        }
        pushOrRun(createTransitionScene(scene, kind));
    }

    static void popScene();
    static void popToRootScene();

    // Wraps `scene` in the 1.0 s transition of `kind`:
    // 0 fade through white, 1/2 page turn forward/backward, 3 rows, 4 columns,
    // 5 tiles turning off, 6/7/8 moving in from the right/top/bottom, any
    // other value a fade through black.
    static kiln::Scene* createTransitionScene(kiln::Scene* scene, int kind);

    // False, with a log line, when the node on whose behalf this runs belongs
    // to a screen other than the running one or has left the stage.
    static bool askedByRunningScreen(const char* what);

private:
    static void replaceOrRun(kiln::Scene* scene);
    static void pushOrRun(kiln::Scene* scene);
    static void logNoScene();
};
