#include "Scenes/Start/HomeScene.h"

#include "ScreenFactory.h"

kiln::Scene* HomeScene::scene() { return ScreenFactory::scene<HomeScene>(); }

HomeScene* HomeScene::create() { return ScreenFactory::create<HomeScene>(); }

bool HomeScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void HomeScene::_initData()
{
    setExPath("content/start/");
}
