#include "GameUIEvent.h"

#include "Depends/Utils/AudioHelp.h"
#include "Dialog.h"
#include "RateUsManager.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicRollBallScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "VKXMoreGameManager.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

void GameUIEvent::onButtonCallback(int tag)
{
    switch (tag) {
    case 5:
        RateUsManager::getInstance()->showRateUs(false);
        break;
    case 6:
        AudioHelp::getInstance()->playPreviousEffect();
        SceneManager::popScene();
        break;
    case 7:
        goNext();
        break;
    case 14:
        askStartOver();
        break;
    case 18:
        VKXMoreGameManager::getInstance()->show(2);
        break;
    case 9:   // nothing
    case 19:  // the home screen opens the privacy page itself
    case 20:  // the base scene opens the menu card
    default:
        break;
    }
}

void GameUIEvent::askStartOver()
{
    Dialog* dialog = Dialog::showQuestion(Size(504, 360), "Do you want to start over with a new food?");
    if (!dialog)
        return;
    dialog->positiveCallback = [](void*) {
        AudioHelp::getInstance()->resetEffect();
        // A loop left running (the oven, a stirring tool) must not go on
        // sounding on the home screen, nor block the next screen's loop.
        AudioHelp::getInstance()->stopLoopEffect();
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}

void GameUIEvent::goNext()
{
    AudioHelp* audio = AudioHelp::getInstance();
    audio->stopLoopEffect();
    audio->stopFryEffect();
    audio->playNextEffect();
    TextureCache::getInstance()->removeUnusedTextures();
    switch (sceneId) {
    case 9: SceneManager::replaceTheScene<DecorateScene>(true, -1); break;
    case 10: SceneManager::pushTheScene<ShareScene>(0); break;
    case 4: SceneManager::replaceTheScene<ClassicRollBallScene>(true, -1); break;
    default: break;
    }
}
