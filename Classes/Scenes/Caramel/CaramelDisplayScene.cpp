#include "Scenes/Caramel/CaramelDisplayScene.h"

#include "ScreenFactory.h"

kiln::Scene* CaramelDisplayScene::scene() { return ScreenFactory::scene<CaramelDisplayScene>(); }

CaramelDisplayScene* CaramelDisplayScene::create() { return ScreenFactory::create<CaramelDisplayScene>(); }

bool CaramelDisplayScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void CaramelDisplayScene::_initData()
{
    setExPath("content/make/caramel/dec/");
}
