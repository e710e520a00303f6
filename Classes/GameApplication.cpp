/*
 * Launches the game in a fixed order: surface and frame rate, then the design space, then the
 * shared visible size and the settings, and the first scene last.
 */
#include "GameApplication.h"

#include "BWVisibleRect.h"
#include "Depends/Utils/ConfigManager.h"
#include "GameDefine.h"
#include "LoadingScene.h"
#include "SceneManager.h"
#include "kiln/app/GLView.h"
#include "kiln/director/Director.h"

using namespace kiln;

void GameApplication::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    GLView::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    // A view that is already set is kept, so a second one is not made.
    if (!director->getView())
        director->setView(GLView::create("VORIX3164"));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);

    BWVisibleRect::setupVisibleRect(640, 960);
    // Filled before the first scene is built, because this shared value stays zero until this line
    // runs.
    visibleSize = director->getVisibleSize();

    ConfigManager::getInstance()->loadFile("config/config.plist");
    SceneManager::replaceTheScene<LoadingScene>(false, -1);
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
