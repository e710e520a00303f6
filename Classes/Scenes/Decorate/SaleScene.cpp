#include "Scenes/Decorate/SaleScene.h"

#include "ScreenFactory.h"

kiln::Scene* SaleScene::scene() { return ScreenFactory::scene<SaleScene>(); }

SaleScene* SaleScene::create() { return ScreenFactory::create<SaleScene>(); }

bool SaleScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void SaleScene::_initData()
{
    setExPath("content/make/");
}
