#include "Scenes/Decorate/DecorateScene.h"

#include "ScreenFactory.h"

kiln::Scene* DecorateScene::scene() { return ScreenFactory::scene<DecorateScene>(); }

DecorateScene* DecorateScene::create() { return ScreenFactory::create<DecorateScene>(); }

bool DecorateScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void DecorateScene::_initData()
{
    setExPath("content/make/classic/dec/");
    sceneId = 10;
}
