#include "GameApplication.h"

#include "kiln/app/GLView.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"

void GameApplication::initGLContextAttrs()
{
    kiln::GLContextAttrs attrs;  // RGBA 8/8/8/8, depth 24, stencil 8
    kiln::GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    kiln::Director* director = kiln::Director::getInstance();
    if (!director->getView())
        director->setView(kiln::GLView::create("VORIX3164"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);
    director->runWithScene(kiln::Scene::create());
    return true;
}

void GameApplication::applicationDidEnterBackground() { kiln::Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { kiln::Director::getInstance()->startAnimation(); }
