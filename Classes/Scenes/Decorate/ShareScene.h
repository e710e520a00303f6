#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Eating the finished food and saving its picture.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ShareScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ShareScene* create();

    bool init() override;
    virtual void _initData();
};
