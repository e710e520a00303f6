#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Mixing flour into the caramel.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class CaramelMixScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelMixScene* create();

    bool init() override;
    virtual void _initData();
};
