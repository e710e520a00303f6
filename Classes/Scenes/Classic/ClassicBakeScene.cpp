#include "Scenes/Classic/ClassicBakeScene.h"

#include "Depends/Utils/GameDataManager.h"
#include "ScreenFactory.h"

kiln::Scene* ClassicBakeScene::scene() { return ScreenFactory::scene<ClassicBakeScene>(); }

ClassicBakeScene* ClassicBakeScene::create() { return ScreenFactory::create<ClassicBakeScene>(); }

bool ClassicBakeScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void ClassicBakeScene::_initData()
{
    GameDataManager* data = GameDataManager::getInstance();
    foodType = data->foodType;
    shapeIndex = data->shapeIndex;
    setExPath(foodType == 5 ? "content/make/caramel/make4/" : "content/make/classic/make4/");
}
