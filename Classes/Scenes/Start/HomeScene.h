#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// The home screen.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class HomeScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static HomeScene* create();

    bool init() override;
    virtual void _initData();
};
