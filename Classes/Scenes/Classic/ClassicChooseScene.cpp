#include "Scenes/Classic/ClassicChooseScene.h"

#include "ScreenFactory.h"

kiln::Scene* ClassicChooseScene::scene() { return ScreenFactory::scene<ClassicChooseScene>(); }

ClassicChooseScene* ClassicChooseScene::create() { return ScreenFactory::create<ClassicChooseScene>(); }

bool ClassicChooseScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ClassicChooseScene::_initData()
{
    setExPath("content/make/classic/choose/");
}
