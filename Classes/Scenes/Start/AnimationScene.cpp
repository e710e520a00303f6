#include "Scenes/Start/AnimationScene.h"

#include "ScreenFactory.h"

kiln::Scene* AnimationScene::scene() { return ScreenFactory::scene<AnimationScene>(); }

AnimationScene* AnimationScene::create() { return ScreenFactory::create<AnimationScene>(); }

bool AnimationScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();
    return true;
}

void AnimationScene::_initData()
{
    setExPath("content/animation/");
}
