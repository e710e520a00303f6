#include "Scenes/Caramel/CaramelMixScene.h"

#include "ScreenFactory.h"

kiln::Scene* CaramelMixScene::scene() { return ScreenFactory::scene<CaramelMixScene>(); }

CaramelMixScene* CaramelMixScene::create() { return ScreenFactory::create<CaramelMixScene>(); }

bool CaramelMixScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void CaramelMixScene::_initData()
{
    setExPath("content/make/caramel/make2/");
}
