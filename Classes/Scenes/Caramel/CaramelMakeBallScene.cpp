#include "Scenes/Caramel/CaramelMakeBallScene.h"

#include "ScreenFactory.h"

kiln::Scene* CaramelMakeBallScene::scene() { return ScreenFactory::scene<CaramelMakeBallScene>(); }

CaramelMakeBallScene* CaramelMakeBallScene::create() { return ScreenFactory::create<CaramelMakeBallScene>(); }

bool CaramelMakeBallScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void CaramelMakeBallScene::_initData()
{
    setExPath("content/make/caramel/make3/");
}
