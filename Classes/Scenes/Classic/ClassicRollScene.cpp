#include "Scenes/Classic/ClassicRollScene.h"

#include "Depends/Utils/GameDataManager.h"
#include "GameUIEvent.h"
#include "ScreenFactory.h"

kiln::Scene* ClassicRollScene::scene() { return ScreenFactory::scene<ClassicRollScene>(); }

ClassicRollScene* ClassicRollScene::create() { return ScreenFactory::create<ClassicRollScene>(); }

bool ClassicRollScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ClassicRollScene::_initData()
{
    setExPath("content/make/classic/make2/");
    flavour = GameDataManager::getInstance()->foodType;
    sceneId = 4;
    GameUIEvent::getInstance()->sceneId = 4;
}
