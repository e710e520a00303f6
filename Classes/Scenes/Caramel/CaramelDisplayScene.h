#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// The baked caramel cookies on a plate.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class CaramelDisplayScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelDisplayScene* create();

    bool init() override;
    virtual void _initData();
};
