#pragma once
#include <new>

#include "kiln/base/Log.h"
#include "kiln/node/Scene.h"

// The create() and scene() convention every screen class follows:
// create() allocates without throwing, runs init() and hands the screen to
// the deferred release, or deletes it and gives none; scene() wraps a new
// screen in an engine scene as its only child, or gives none when the screen
// could not be built (SceneManager then switches nowhere).
class ScreenFactory {
public:
    template <class T>
    static T* create()
    {
        T* screen = new (std::nothrow) T();
        if (screen && screen->init()) {
            screen->autorelease();
            return screen;
        }
        delete screen;
        return nullptr;
    }

    template <class T>
    static kiln::Scene* scene()
    {
        T* screen = T::create();
        if (!screen) {
            kiln::log("a screen could not be built");
            return nullptr;
        }
        kiln::Scene* scene = kiln::Scene::create();
        scene->addChild(screen);
        return scene;
    }
};
