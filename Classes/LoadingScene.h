#pragma once
#include "kiln/node/LayerColor.h"

namespace kiln {
class Scene;
}

// The first screen: an orange layer playing the 53-frame loading animation
// with "loading.mp3". Its first frame adds "res/" to the search paths and
// loads the polygons and the configuration; when that preload and the
// animation have both finished it hands over to the home screen.
//
// Not an ExtensionScene: no button bar, no hints, no back key.
class LoadingScene : public kiln::LayerColor {
public:
    static kiln::Scene* scene();
    static LoadingScene* create();

    bool init() override;
    void preLoad();
    // Counts a completion; the second one switches to the home screen.
    void onCallBack();

    int getCallbackCount() const { return callbackCount; }

protected:
    LoadingScene() = default;

    int callbackCount = 0;
};
