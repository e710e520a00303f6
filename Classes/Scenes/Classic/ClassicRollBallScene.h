#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
}

// Scooping and pressing the chocolate-chip balls.
// So far only its frame: the base scene's layers, its resource folder and
// its food state; it shows nothing of its own yet.
class ClassicRollBallScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicRollBallScene* create();

    bool init() override;
    virtual void _initData();
};
