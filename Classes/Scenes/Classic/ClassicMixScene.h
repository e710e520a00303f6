#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Adding the ingredients and mixing the classic batter.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ClassicMixScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicMixScene* create();

    bool init() override;
    virtual void _initData();
};
