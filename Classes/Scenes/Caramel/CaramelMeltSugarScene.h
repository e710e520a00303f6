#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Melting butter, brown sugar and syrup, first screen of the caramel line.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class CaramelMeltSugarScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelMeltSugarScene* create();

    bool init() override;
    virtual void _initData();
};
