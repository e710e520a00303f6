#include "Scenes/Classic/ClassicMixScene.h"

#include "ScreenFactory.h"

kiln::Scene* ClassicMixScene::scene() { return ScreenFactory::scene<ClassicMixScene>(); }

ClassicMixScene* ClassicMixScene::create() { return ScreenFactory::create<ClassicMixScene>(); }

bool ClassicMixScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ClassicMixScene::_initData()
{
    setExPath("content/make/classic/make1/");
}
