// The back-key layer over a screen: it takes the key while on the stage and
// gives it back when it goes.
#include <gtest/gtest.h>

#include "../ScreenTest.h"
#include "ExtensionScene.h"
#include "ScreenFactory.h"
#include "Spare/KeypadBaseLayer.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

class CountingScreen : public ExtensionScene {
public:
    static CountingScreen* create() { return ScreenFactory::create<CountingScreen>(); }
    void onKeyBackClicked() override { ++backs; }
    int backs = 0;
};

class CountingLayer : public KeypadBaseLayer {
public:
    KILN_CREATE_FUNC(CountingLayer)
    void onKeyBackClicked() override { ++backs; }
    int backs = 0;
};

class KeypadBaseLayerTest : public ScreenTest {};

TEST_F(KeypadBaseLayerTest, TheLayerTakesTheBackKeyFromTheScreenWhileItIsShown)
{
    Scene* scene = Scene::create();
    CountingScreen* screen = CountingScreen::create();
    scene->addChild(screen);
    runScene(scene);

    CountingLayer* idle = CountingLayer::create();  // never on the stage
    idle->retain();
    RefPtr<CountingLayer> layer(CountingLayer::create());
    scene->addChild(layer.get());
    backKey();
    EXPECT_EQ(layer->backs, 1);
    EXPECT_EQ(screen->backs, 0);

    layer->removeFromParent();
    backKey();
    EXPECT_EQ(screen->backs, 1);
    EXPECT_EQ(layer->backs, 1);
    EXPECT_EQ(idle->backs, 0);
    idle->release();
}

}  // namespace
