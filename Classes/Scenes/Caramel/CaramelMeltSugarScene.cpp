#include "Scenes/Caramel/CaramelMeltSugarScene.h"

#include "Depends/Utils/GameDataManager.h"
#include "ScreenFactory.h"

kiln::Scene* CaramelMeltSugarScene::scene() { return ScreenFactory::scene<CaramelMeltSugarScene>(); }

CaramelMeltSugarScene* CaramelMeltSugarScene::create() { return ScreenFactory::create<CaramelMeltSugarScene>(); }

bool CaramelMeltSugarScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void CaramelMeltSugarScene::_initData()
{
    setExPath("content/make/caramel/make1/");
    GameDataManager::getInstance()->foodType = 5;
}
