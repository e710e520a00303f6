#include "Scenes/Classic/ClassicRollBallScene.h"

#include "ScreenFactory.h"

kiln::Scene* ClassicRollBallScene::scene() { return ScreenFactory::scene<ClassicRollBallScene>(); }

ClassicRollBallScene* ClassicRollBallScene::create() { return ScreenFactory::create<ClassicRollBallScene>(); }

bool ClassicRollBallScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ClassicRollBallScene::_initData()
{
    setExPath("content/make/classic/make3/");
}
