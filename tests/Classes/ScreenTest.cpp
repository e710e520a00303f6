/*
 * Gives each screen test fresh process-wide state and restores the log afterwards, then lets the
 * test look at and tap the screens. SetUp sends log lines into _logged, which the log helpers
 * search, while the sound helpers read what the recording audio backend has collected since the
 * last clear. Screens are reached through the director: a scene's first child is its screen, and
 * the dialog is looked up by tag on the running scene.
 */
#include "ScreenTest.h"

#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "KeypadDispatchCenter.h"
#include "VKXMoreGameManager.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/menu/Menu.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

void ScreenTest::SetUp()
{
    EngineTest::SetUp();
    // The sink captures this fixture, so the previous one is kept and has to be put back before
    // the fixture is destroyed.
    _previousSink = setLogSink([this](const std::string& line) { _logged.push_back(line); });
    setLogToStderr(false);

    BWVisibleRect::reset();
    BWVisibleRect::setupVisibleRect(640, 960);
    visibleSize = director()->getVisibleSize();
    KeypadDispatchCenter::getInstance()->reset();
    VKXMoreGameManager::getInstance()->reset();
    ArmatureDataManager::destroyInstance();

    GameDataManager* data = GameDataManager::getInstance();
    data->foodType = 4;
    data->shapeIndex = 1;
    data->plateIndex = 1;
    data->packIndex = 0;
    GameUIEvent::getInstance()->sceneId = 0;
    // A loop or music an earlier test left would block or silence this
    // test's own.
    AudioHelp::getInstance()->stopLoopEffect();
    AudioHelp::getInstance()->resetEffect();
    AudioHelp::getInstance()->resetForTests();
    // Comes last, so that whatever the resets above sent to the backend does not count as a sound
    // of the test.
    clearSounds();
}

void ScreenTest::TearDown()
{
    director()->reset();
    // Drained while the log sink is still in place, so lines logged by objects dying here still go
    // to a live fixture.
    AutoreleasePool::getInstance()->drain();
    KeypadDispatchCenter::getInstance()->reset();
    ArmatureDataManager::destroyInstance();
    setLogSink(_previousSink);
    setLogToStderr(true);
    EngineTest::TearDown();
}

RecordingAudioBackend* ScreenTest::audio() const { return AudioEngine::getInstance()->getRecordingBackend(); }

std::vector<std::string> ScreenTest::effectsPlayed() const
{
    std::vector<std::string> files;
    for (const AudioCall& call : audio()->callsOf(AudioCall::Op::PlayEffect))
        files.push_back(call.file);
    return files;
}

int ScreenTest::countEffect(const std::string& file) const
{
    int count = 0;
    for (const std::string& played : effectsPlayed())
        if (played == file)
            ++count;
    return count;
}

void ScreenTest::clearSounds() { audio()->clear(); }

Node* ScreenTest::runningScreen() const
{
    Scene* scene = director()->getRunningScene();
    if (!scene || scene->getChildren().empty())
        return nullptr;
    return scene->getChildren().front();
}

std::vector<Node*> ScreenTest::stackScreens() const
{
    std::vector<Node*> screens;
    for (Scene* scene : director()->getSceneStack())
        screens.push_back(scene->getChildren().empty() ? nullptr : scene->getChildren().front());
    return screens;
}

Dialog* ScreenTest::openDialog() const
{
    Scene* scene = director()->getRunningScene();
    return scene ? dynamic_cast<Dialog*>(scene->getChildByTag(9999)) : nullptr;
}

void ScreenTest::answerDialog(bool yes)
{
    Dialog* dialog = openDialog();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getButtonMenu()->getChildByTag(yes ? Dialog::kPositiveMarker : Dialog::kNegativeMarker));
    runFor(0.35f);
}

void ScreenTest::tapNode(const Node* node)
{
    const Size& size = node->getContentSize();
    Vec2 centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    tap(centre.x, centre.y);
}

void ScreenTest::settle(float seconds)
{
    // A scene change that is still pending has no transition yet, so testing the transition alone
    // could stop too early.
    runUntil([this]() { return !director()->getRunningTransition() && !director()->hasPendingSceneChanges(); },
             seconds);
}

int ScreenTest::countLogged(const std::string& text) const
{
    int count = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const std::string& line : _logged)
        if (line.find(text) != std::string::npos)
            ++count;
    return count;
}

std::vector<std::string> ScreenTest::loggedStartingWith(const std::string& prefix) const
{
    std::vector<std::string> lines;
    // A line shorter than the prefix compares unequal, so it is left out without a length check.
    for (const std::string& line : _logged)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    return lines;
}

std::vector<Sprite*> ScreenTest::findSprites(const Node* root, const std::string& picture)
{
    return findNodes<Sprite>(root, [&](Sprite* s) { return s->getDescriptionPicture() == picture; });
}

Sprite* ScreenTest::findSprite(const Node* root, const std::string& picture)
{
    std::vector<Sprite*> found = findSprites(root, picture);
    return found.empty() ? nullptr : found.front();
}

std::vector<ParticleSystem*> ScreenTest::findParticles(const Node* root)
{
    return findNodes<ParticleSystem>(root, [](ParticleSystem*) { return true; });
}
