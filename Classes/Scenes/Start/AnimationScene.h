#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// The intro story.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class AnimationScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static AnimationScene* create();

    bool init() override;
    virtual void _initData();
};
