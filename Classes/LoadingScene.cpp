/*
 * Builds the first screen and leaves it once two independent pieces of work are done. init starts
 * the frame animation on a sprite and the preload on the layer; each ends in onCallBack, which
 * counts completions in callbackCount, so either may finish first. The sheet is read before
 * preLoad extends the search paths, and gaps in it do not change the timing.
 */
#include "LoadingScene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/ConfigManager.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/PolygonHelp.h"
#include "SceneManager.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Animation.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"

using namespace kiln;

namespace {

// Frames 001 to 054 of the sheet, 029 left out: 53 pictures, 0.1 s each.
constexpr int kFirstFrame = 1;
constexpr int kLastFrame = 54;
constexpr int kSkippedFrame = 29;
constexpr float kFrameDelay = 0.1f;

}  // namespace

Scene* LoadingScene::scene()
{
    LoadingScene* layer = create();
    if (!layer)
        return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create()
{
    LoadingScene* layer = new (std::nothrow) LoadingScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadingScene::init()
{
    if (!LayerColor::initWithColor(Color4B(255, 125, 1, 255)))
        return false;
    callbackCount = 0;

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("loading/loading.plist");

    Sprite* sprite = Sprite::createWithSpriteFrameName("001.png");
    BWVisibleRect::setPositionAdapted(sprite, 320, 480, BorderType::CENTER, BorderType::CENTER);
    addChild(sprite);

    // A picture missing from the sheet is not shown: the one before it stays
    // up for its 0.1 s (nothing does, before the first that exists), so the
    // screen lasts its 5.3 s whatever the sheet holds.
    std::vector<SpriteFrame*> list;
    std::string missing;
    int leadingMissing = 0;
    char name[16];
    for (int i = kFirstFrame; i <= kLastFrame; ++i) {
        if (i == kSkippedFrame)
            continue;
        // The two formats pad the number to three digits: 7 gives 007.png and 12 gives 012.png.
        // Numbers from 100 up would need a third one.
        std::snprintf(name, sizeof name, i < 10 ? "00%d.png" : "0%d.png", i);
        SpriteFrame* frame = frames->getSpriteFrameByName(name);
        if (!frame) {
            missing += missing.empty() ? name : std::string(" ") + name;
            if (list.empty())
                ++leadingMissing;
            else
                list.push_back(static_cast<SpriteFrame*>(list.back()));
            continue;
        }
        list.push_back(frame);
    }
    if (!missing.empty())
        log("LoadingScene: not in loading/loading.plist, so not shown: %s", missing.c_str());
    Animation* animation = Animation::createWithSpriteFrames(list, kFrameDelay, 1);
    std::vector<FiniteTimeAction*> steps;
    // Example: with 001 and 002 missing, leadingMissing is 2, so the sequence waits 0.2 s and then
    // plays 51 entries in 5.1 s, together 5.3 s.
    if (leadingMissing > 0)
        steps.push_back(DelayTime::create(kFrameDelay * static_cast<float>(leadingMissing)));
    steps.push_back(Animate::create(animation));
    steps.push_back(CallFunc::create([this]() { onCallBack(); }));
    sprite->runAction(Sequence::create(steps));

    // The completion is counted only after preLoad has returned, so the switch to the home screen
    // cannot overtake it.
    runAction(Sequence::create(CallFunc::create([this]() { preLoad(); }),
                               CallFunc::create([this]() { onCallBack(); })));

    AudioHelp::getInstance()->playEffect("loading.mp3");
    return true;
}

void LoadingScene::preLoad()
{
    // Comes first, so that the relative config names below are also looked for under res/.
    FileUtils::getInstance()->addSearchPath("res/");
    PolygonHelp::getInstance()->loadFile("config/polygon.plist");
    ConfigManager::getInstance()->loadFile("config/config.plist");
    GameDataManager::getInstance()->setup();
}

// The animation and the preload each call this once. The first call only raises the count to 1;
// the second makes it 2 and replaces the screen. Further work to wait for would need its own call
// here and a higher limit.
void LoadingScene::onCallBack()
{
    ++callbackCount;
    if (callbackCount > 1)
        SceneManager::replaceTheScene<HomeScene>(true, -1);
}
