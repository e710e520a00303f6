#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Rolling, placing, topping and pressing the caramel balls.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class CaramelMakeBallScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelMakeBallScene* create();

    bool init() override;
    virtual void _initData();
};
