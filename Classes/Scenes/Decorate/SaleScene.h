#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Serving the finished food to guests for coins.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class SaleScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static SaleScene* create();

    bool init() override;
    virtual void _initData();
};
