#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Rolling the dough and cutting the shaped cookies.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ClassicRollScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicRollScene* create();

    bool init() override;
    virtual void _initData();

    // The flavour being rolled (GameDataManager::foodType).
    int flavour = 0;
};
