#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Decorating the baked classic cookie.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class DecorateScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static DecorateScene* create();

    bool init() override;
    virtual void _initData();
};
