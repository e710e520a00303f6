#include "Scenes/Decorate/ShareScene.h"

#include "ScreenFactory.h"

kiln::Scene* ShareScene::scene() { return ScreenFactory::scene<ShareScene>(); }

ShareScene* ShareScene::create() { return ScreenFactory::create<ShareScene>(); }

bool ShareScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ShareScene::_initData()
{
    setExPath("content/make/");
    sceneId = 0;
}
