#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// The oven, shared by both lines.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ClassicBakeScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicBakeScene* create();

    bool init() override;
    virtual void _initData();

    // The food kind and cutter shape being baked.
    int foodType = 0;
    int shapeIndex = 0;
};
