#pragma once
#include "kiln/director/Director.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Scene.h"

// Every screen change of the game goes through here. No state of its own:
// the engine keeps the stack of screens.
class SceneManager {
public:
    // Replaces the running screen by a new T (T::scene()), or runs it as the
    // first screen. Animated replacements always fade through white for 1 s,
    // whatever kind the caller names.
    template <class T>
    static void replaceTheScene(bool animated = true, int kind = -1)
    {
        (void)kind;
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

private:
    static void replaceOrRun(kiln::Scene* scene);
    static void pushOrRun(kiln::Scene* scene);
    static void logNoScene();
};
