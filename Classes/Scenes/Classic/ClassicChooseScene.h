#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// The flavour choice, first screen of the classic line.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ClassicChooseScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicChooseScene* create();

    bool init() override;
    virtual void _initData();
};
