/*
 * Carries out the screen changes that the templates in the header and the pop calls ask for. A
 * request first passes askedByRunningScreen, then a new screen is wrapped in a transition and
 * handed to the director, which either runs it as the first screen or queues it as a replacement
 * or a push.
 */
#include "SceneManager.h"

#include "kiln/base/Log.h"
#include "kiln/node/Caller.h"

using kiln::Director;
using kiln::TransitionScene;

void SceneManager::popScene()
{
    if (askedByRunningScreen("pop"))
        Director::getInstance()->popScene();
}

void SceneManager::popToRootScene()
{
    if (askedByRunningScreen("pop to root"))
        Director::getInstance()->popToRootScene();
}

// A request is taken when there is no calling node or no running scene to compare with. Otherwise
// the caller must still be on the stage and its scene must be the running one. `what` only names
// the request in the log.
bool SceneManager::askedByRunningScreen(const char* what)
{
    kiln::Node* caller = kiln::Caller::current();
    kiln::Scene* running = Director::getInstance()->getRunningScene();
    if (!caller || !running)
        return true;
    if (caller->isRunning() && kiln::Caller::currentScene() == running)
        return true;
    kiln::log("SceneManager: %s asked for by a screen that is no longer running; ignored", what);
    return false;
}

// The kind given to replaceTheScene never arrives here, since that passes 0 itself; pushTheScene
// passes its own on. So -1 means white for a replacement but black for a push.
kiln::Scene* SceneManager::createTransitionScene(kiln::Scene* scene, int kind)
{
    const float duration = TransitionScene::kDefaultDuration;
    using Kind = TransitionScene::Kind;
    switch (kind) {
    case 0: return TransitionScene::createFade(duration, scene, kiln::Color3B::WHITE);
    case 1: return TransitionScene::create(Kind::PAGE_TURN_FORWARD, duration, scene);
    case 2: return TransitionScene::create(Kind::PAGE_TURN_BACKWARD, duration, scene);
    case 3: return TransitionScene::create(Kind::SPLIT_ROWS, duration, scene);
    case 4: return TransitionScene::create(Kind::SPLIT_COLUMNS, duration, scene);
    case 5: return TransitionScene::create(Kind::TURN_OFF_TILES, duration, scene);
    case 6: return TransitionScene::create(Kind::MOVE_IN_RIGHT, duration, scene);
    case 7: return TransitionScene::create(Kind::MOVE_IN_TOP, duration, scene);
    case 8: return TransitionScene::create(Kind::MOVE_IN_BOTTOM, duration, scene);
    default: return TransitionScene::createFade(duration, scene, kiln::Color3B::BLACK);
    }
}

// A pending change counts like a running screen: a second request made before the first screen has
// started must be queued behind it, not started as another first screen.
void SceneManager::replaceOrRun(kiln::Scene* scene)
{
    Director* director = Director::getInstance();
    if (director->getRunningScene() || director->hasPendingSceneChanges())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

void SceneManager::pushOrRun(kiln::Scene* scene)
{
    Director* director = Director::getInstance();
    if (director->getRunningScene() || director->hasPendingSceneChanges())
        director->pushScene(scene);
    else
        director->runWithScene(scene);
}

// Reached when T::scene() returns null, as LoadingScene::scene() does when its init fails. The
// current screen then stays up.
void SceneManager::logNoScene() { kiln::log("SceneManager: the screen could not be built; no switch"); }
