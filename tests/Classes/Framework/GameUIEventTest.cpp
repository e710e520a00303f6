// The default action of each button tag, on a running screen.
#include <gtest/gtest.h>

#include <climits>

#include "../ScreenTest.h"
#include "Depends/Utils/AudioHelp.h"
#include "Dialog.h"
#include "GameUIEvent.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Classic/ClassicRollBallScene.h"
#include "Scenes/Classic/ClassicRollScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "VKXMoreGameManager.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Calls the default action by its tag, with no button involved. The actions work on the running
// screen, so each test starts one first.
class GameUIEventTest : public ScreenTest {
protected:
    template <class T>
    T* start()
    {
        SceneManager::replaceTheScene<T>(false, -1);
        stepFrames(1);
        return running<T>();
    }
    // Passes the tag on as a button would, then steps a frame so that a scene change asked for by
    // the action takes effect.
    void press(int tag)
    {
        GameUIEvent::getInstance()->onButtonCallback(tag);
        stepFrames(1);
    }
    GameUIEvent* events() { return GameUIEvent::getInstance(); }
};

TEST_F(GameUIEventTest, RateAlwaysOpensThePromptEvenWhenRated)
{
    // The state in which a prompt could be expected to stay away.
    UserDefault::getInstance()->setBoolForKey("rated", true);
    start<HomeScene>();
    press(5);
    Node* overlay = nullptr;
    for (Node* child : director()->getRunningScene()->getChildren())
        if (child->getLocalZOrder() == INT_MAX)
            overlay = child;
    EXPECT_NE(overlay, nullptr);
}

TEST_F(GameUIEventTest, BackPlaysThePreviousPageSoundAndPopsTheEatScreen)
{
    DecorateScene* decorate = start<DecorateScene>();
    SceneManager::pushTheScene<ShareScene>(0);
    settle();
    clearSounds();
    press(6);
    // The whole list is compared, so returning to the decorating screen must add no sound of its
    // own in that frame.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/basic/previous.mp3"});
    EXPECT_EQ(running<DecorateScene>(), decorate);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(GameUIEventTest, NextStopsTheLoopsPlaysTheNextSoundAndGoesOnBySceneId)
{
    // goesTo serves only as text for failures; the screen that is really expected is picked by
    // scene id in the switch below.
    struct NextCase {
        int sceneId;
        const char* goesTo;
        size_t stack;
    };
    // Id 10 pushes its screen on top of the old one, hence a stack of 2, while 9 and 4 replace it.
    // With 3 and 0 the same screen object must still be running.
    const NextCase cases[] = {
        {9, "decorate", 1},
        {10, "share (pushed)", 2},
        {4, "chocolate-chip balls", 1},
        {3, "nowhere", 1},
        {0, "nowhere", 1},
    };
    for (const NextCase& c : cases) {
        ClassicMixScene* before = start<ClassicMixScene>();
        settle();
        AudioHelp::getInstance()->playLoopEffect("fry.mp3");
        unsigned loop = AudioHelp::getInstance()->getLoopEffectId();
        AudioHelp::getInstance()->playFryEffect();
        // The fry sound does not go through the loop id, so its own id is read from the last
        // recorded play call.
        unsigned fry = audio()->callsOf(AudioCall::Op::PlayEffect).back().id;
        ASSERT_TRUE(audio()->isEffectPlaying(fry));
        // A picture nothing shows any more.
        TextureCache::getInstance()->addImage("content/common/icon.png");
        clearSounds();

        // Set after the screen has started, because a screen can write its own id here, as the
        // rolling screen does with 4.
        events()->sceneId = c.sceneId;
        press(7);
        EXPECT_FALSE(audio()->isEffectPlaying(loop)) << c.goesTo;
        EXPECT_EQ(AudioHelp::getInstance()->getLoopEffectId(), 0u);
        // Only this sound is counted, which leaves room for whatever the next screen plays on
        // arrival.
        EXPECT_EQ(countEffect("sound/basic/next.mp3"), 1) << c.goesTo;
        EXPECT_FALSE(audio()->isEffectPlaying(fry)) << "the fry sound stops too: " << c.goesTo;
        EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("content/common/icon.png"), nullptr);
        settle();
        EXPECT_EQ(director()->getSceneStackSize(), c.stack) << c.goesTo;
        switch (c.sceneId) {
        case 9: EXPECT_NE(running<DecorateScene>(), nullptr); break;
        case 10: EXPECT_NE(running<ShareScene>(), nullptr); break;
        case 4: EXPECT_NE(running<ClassicRollBallScene>(), nullptr); break;
        default: EXPECT_EQ(running<ClassicMixScene>(), before); break;
        }
        // The row with id 10 leaves two screens on the stack; going back to the root lets the next
        // row begin with one.
        SceneManager::popToRootScene();
        stepFrames(1);
    }
}

TEST_F(GameUIEventTest, TheRollingScreenSteersNextToTheBalls)
{
    ClassicRollScene* roll = start<ClassicRollScene>();
    EXPECT_EQ(roll->getSceneId(), 4);
    // The test does not set the id itself: starting the screen has to do it, or the press would
    // not lead to the balls.
    EXPECT_EQ(events()->sceneId, 4);
    press(7);
    settle();
    EXPECT_NE(running<ClassicRollBallScene>(), nullptr);
}

TEST_F(GameUIEventTest, HomeAsksToStartOverAndOnlyYesGoesHome)
{
    ClassicMixScene* screen = start<ClassicMixScene>();
    press(14);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), 2);
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    answerDialog(false);
    EXPECT_EQ(running<ClassicMixScene>(), screen);
    // A no must not even begin a fade, so the missing transition is checked besides the unchanged
    // screen.
    EXPECT_EQ(director()->getRunningTransition(), nullptr);

    AudioHelp::getInstance()->playLoopEffect("fry.mp3");
    unsigned loop = AudioHelp::getInstance()->getLoopEffectId();
    press(14);
    answerDialog(true);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    // The home screen can start a loop of its own again.
    AudioHelp::getInstance()->playLoopEffect("fry.mp3");
    EXPECT_NE(AudioHelp::getInstance()->getLoopEffectId(), 0u);
}

TEST_F(GameUIEventTest, MoreGamesShowsThePanelAndTheQuietTagsDoNothing)
{
    ClassicMixScene* screen = start<ClassicMixScene>();
    press(18);
    // One entry in the list, so the panel was asked for exactly once.
    EXPECT_EQ(VKXMoreGameManager::getInstance()->getShows(), std::vector<int>{2});
    clearSounds();
    for (int tag : {0, 8, 9, 15, 19, 20, 23}) {
        press(tag);
        EXPECT_EQ(openDialog(), nullptr) << tag;
        EXPECT_EQ(running<ClassicMixScene>(), screen) << tag;
        // A change that was asked for but not yet carried out would leave the running screen as it
        // is, so the waiting ones are checked too.
        EXPECT_FALSE(director()->hasPendingSceneChanges()) << tag;
    }
    EXPECT_TRUE(effectsPlayed().empty());
    // Still the one show from tag 18.
    EXPECT_EQ(VKXMoreGameManager::getInstance()->getShows().size(), 1u);
}

}  // namespace
