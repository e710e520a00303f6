// The finish of every making step, played in a screen's UI layer: the
// confetti, the praise voice drawn from arc4random, "success.mp3" at once,
// the cheering animation that removes itself, and the next step 2 s later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/FinishHelp.h"
#include "ExtensionScene.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/base/Random.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

class FinishTestScene : public ExtensionScene {
public:
    KILN_CREATE_FUNC(FinishTestScene)
};

const std::string kPraises[] = {"vo_wonderful.mp3", "vo_well_done.mp3", "vo_fantastic.mp3",
                                "vo_done.mp3",      "vo_fantastic.mp3", "vo_great.mp3"};
const std::string kFrames = "content/make/common/animation/donhua_";

class FinishHelpTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        screen = FinishTestScene::create();
        scene->addChild(screen);
        runScene(scene);
        clearSounds();
    }

    template <class T>
    std::vector<T*> uiChildren() const
    {
        std::vector<T*> found;
        for (Node* child : screen->getUILayer()->getChildren())
            if (auto* node = dynamic_cast<T*>(child))
                found.push_back(node);
        return found;
    }

    // The animation sprite: the one plain sprite the finish adds.
    Sprite* cheer() const
    {
        auto sprites = uiChildren<Sprite>();
        return sprites.size() == 1 ? sprites[0] : nullptr;
    }

    FinishTestScene* screen = nullptr;
};

TEST_F(FinishHelpTest, ConfettiAtTheCentreOfTheUILayer)
{
    FinishHelp::playFinish(screen->getUILayer());
    auto systems = uiChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_NE(systems[0]->getFile().find("particle/finish.plist"), std::string::npos);
    EXPECT_EQ(systems[0]->getLocalZOrder(), 10);
    EXPECT_EQ(systems[0]->getPosition(), Vec2(320, 480));
}

TEST_F(FinishHelpTest, APraiseVoiceFromTheSeededStreamThenSuccessAtOnce)
{
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        random::seedArc4random(seed);
        const std::string expected = "sound/" + kPraises[random::arc4random() % 6];
        random::seedArc4random(seed);
        clearSounds();
        FinishHelp::playFinish(screen->getUILayer());
        EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{expected, "sound/success.mp3"}));
    }
}

TEST_F(FinishHelpTest, TheCheerStandsOnTheBottomEdgeAndPlaysEightFramesThenGoes)
{
    FinishHelp::playFinish(screen->getUILayer());
    Sprite* sprite = cheer();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(sprite->getPosition(), Vec2(320, 0));
    EXPECT_NE(sprite->getDescriptionPicture().find(kFrames + "1.png"), std::string::npos);

    // Frame i shows from 0.2 * (i - 1) s.
    for (int frame = 1; frame <= 8; ++frame) {
        runFor(frame == 1 ? 0.1f : 0.2f);
        ASSERT_EQ(cheer(), sprite);
        EXPECT_NE(sprite->getDescriptionPicture().find(kFrames + std::to_string(frame) + ".png"), std::string::npos)
            << "at frame " << frame << ": " << sprite->getDescriptionPicture();
    }
    runFor(0.1f);
    EXPECT_EQ(cheer(), nullptr);
}

TEST_F(FinishHelpTest, TheNextStepComesTwoSecondsLater)
{
    int calls = 0;
    FinishHelp::playFinish(screen->getUILayer(), [&calls]() { ++calls; });
    runFor(1.95f);
    EXPECT_EQ(calls, 0);
    runFor(0.1f);
    EXPECT_EQ(calls, 1);
    runFor(2.0f);
    EXPECT_EQ(calls, 1);
}

// The step's next screen is asked for by the finish's own timer; once the
// child has left (here home, as its yes would), that request is refused. The
// leaving screen still runs during its fade, which covers the finish's 2 s.
TEST_F(FinishHelpTest, TheNextStepOfAScreenThatHasLeftSwitchesNothing)
{
    FinishHelp::playFinish(screen->getUILayer(), []() { SceneManager::replaceTheScene<ClassicMixScene>(true, -1); });
    runFor(1.5f);
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<HomeScene>(true, -1);
    runFor(3.0f);
    ASSERT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(stackScreens().size(), 1u);
    EXPECT_EQ(countLogged("SceneManager: replace asked for by a screen that is no longer running; ignored"), 1);

    // The running screen's own finish still goes on.
    FinishHelp::playFinish(running<HomeScene>()->getUILayer(),
                           []() { SceneManager::replaceTheScene<ClassicMixScene>(true, -1); });
    runFor(2.1f);
    settle();
    EXPECT_NE(running<ClassicMixScene>(), nullptr);
}

TEST_F(FinishHelpTest, WithoutALayerNothingPlays)
{
    FinishHelp::playFinish(nullptr, []() { FAIL() << "no next step without a layer"; });
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(countLogged("FinishHelp: no layer to play the finish in"), 1);
}

}  // namespace
