// Screen switches: the one fade of every animated replacement, the
// transition kinds of a push, switches with nothing running, and the ways
// back and home through the stack.
#include <gtest/gtest.h>

#include "../ScreenTest.h"
#include "SceneManager.h"
#include "ScreenFactory.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using Kind = TransitionScene::Kind;

namespace {

// A screen that cannot be built: its create() gives none.
class UnbuildableScreen : public kiln::Layer {
public:
    static UnbuildableScreen* create() { return ScreenFactory::create<UnbuildableScreen>(); }
    static Scene* scene() { return ScreenFactory::scene<UnbuildableScreen>(); }
    // Failing here is enough to make both functions above come back empty-handed, so the type
    // needs no content of its own.
    bool init() override { return false; }
};

class SceneManagerTest : public ScreenTest {
protected:
    // Needs a frame stepped since the switch was asked for, or no transition is running yet. The
    // ASSERT leaves only this helper, before the null pointer is used; the calling test goes on.
    void expectWhiteFade(const char* what)
    {
        TransitionScene* fade = director()->getRunningTransition();
        ASSERT_NE(fade, nullptr) << what;
        EXPECT_EQ(fade->getKind(), Kind::FADE) << what;
        EXPECT_EQ(fade->getFadeColor(), Color3B::WHITE) << what;
        EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f) << what;
    }
};

TEST_F(SceneManagerTest, WithNothingRunningReplaceAndPushRunTheScreen)
{
    SceneManager::replaceTheScene<HomeScene>(true, -1);
    stepFrames(1);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);

    // The emptied director makes the push meet no screen at all. A size of 1 afterwards shows that
    // the pushed screen became the first entry instead of going on top of HomeScene.
    director()->reset();
    SceneManager::pushTheScene<ShareScene>(0);
    stepFrames(1);
    EXPECT_NE(running<ShareScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(SceneManagerTest, AScreenThatCannotBeBuiltIsLoggedAndNothingSwitches)
{
    SceneManager::replaceTheScene<HomeScene>(false, -1);
    stepFrames(1);
    HomeScene* home = running<HomeScene>();
    ASSERT_NE(home, nullptr);
    clearLog();
    SceneManager::replaceTheScene<UnbuildableScreen>(true, -1);
    SceneManager::replaceTheScene<UnbuildableScreen>(false, -1);
    SceneManager::pushTheScene<UnbuildableScreen>(0);
    // Asked before the next frame, because a switch only waits in the queue until the frame ends;
    // one step later the queue would be empty either way.
    EXPECT_FALSE(director()->hasPendingSceneChanges());
    stepFrames(1);
    EXPECT_EQ(running<HomeScene>(), home);
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    // One line for each of the three calls above: two replacements, animated and not, and one
    // push.
    EXPECT_EQ(countLogged("could not be built; no switch"), 3);

    // Nothing running yet: still nothing runs.
    director()->reset();
    SceneManager::replaceTheScene<UnbuildableScreen>(false, -1);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(SceneManagerTest, AnAnimatedReplacementFadesThroughWhiteForOneSecondWhateverTheKind)
{
    SceneManager::replaceTheScene<HomeScene>(false, -1);
    stepFrames(1);
    // A push reads -1 as a black fade, 3 as split rows and 8 as a move from the bottom; 42 is in
    // none of its cases. A replacement has to ignore all of that. From the second round on, the
    // screen replaces another of its own class.
    for (int kind : {-1, 0, 3, 8, 42}) {
        SceneManager::replaceTheScene<ClassicMixScene>(true, kind);
        stepFrames(1);
        expectWhiteFade(std::to_string(kind).c_str());
        EXPECT_NE(running<ClassicMixScene>(), nullptr) << "the incoming screen is on the stage at once";
        // The fade lasts 60 frames of 1/60 s. The frame above put it on the stage, 59 more leave
        // it one short of its second, and the next one ends it.
        stepFrames(59);
        EXPECT_NE(director()->getRunningTransition(), nullptr) << kind;
        stepFrames(1);
        EXPECT_EQ(director()->getRunningTransition(), nullptr) << kind;
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
    }
}

TEST_F(SceneManagerTest, AReplacementWithoutAnimationSwitchesAtTheEndOfTheFrame)
{
    SceneManager::replaceTheScene<HomeScene>(false, -1);
    stepFrames(1);
    HomeScene* home = running<HomeScene>();
    // Kind 5 would be a tile transition on a push; without animation it must have no effect, so no
    // transition may run after the frame.
    SceneManager::replaceTheScene<ClassicBakeScene>(false, 5);
    EXPECT_EQ(running<HomeScene>(), home) << "code after the call still runs on the old screen";
    stepFrames(1);
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    EXPECT_NE(running<ClassicBakeScene>(), nullptr);
}

TEST_F(SceneManagerTest, APushHonoursItsKind)
{
    struct KindCase {
        int kind;
        Kind expected;
    };
    const KindCase cases[] = {
        {1, Kind::PAGE_TURN_FORWARD}, {2, Kind::PAGE_TURN_BACKWARD}, {3, Kind::SPLIT_ROWS},
        {4, Kind::SPLIT_COLUMNS},     {5, Kind::TURN_OFF_TILES},     {6, Kind::MOVE_IN_RIGHT},
        {7, Kind::MOVE_IN_TOP},       {8, Kind::MOVE_IN_BOTTOM},
    };
    SceneManager::replaceTheScene<DecorateScene>(false, -1);
    stepFrames(1);
    for (const KindCase& c : cases) {
        SceneManager::pushTheScene<SaleScene>(c.kind);
        stepFrames(1);
        TransitionScene* transition = director()->getRunningTransition();
        ASSERT_NE(transition, nullptr) << c.kind;
        EXPECT_EQ(transition->getKind(), c.expected) << c.kind;
        EXPECT_FLOAT_EQ(transition->getDuration(), 1.0f);
        // The transition has to be over before the pop, so that each round starts again from
        // DecorateScene alone.
        settle();
        SceneManager::popScene();
        stepFrames(1);
    }
    SceneManager::pushTheScene<ShareScene>(0);
    stepFrames(1);
    expectWhiteFade("push kind 0");
    settle();
    // The same -1 that gives a white fade on a replacement gives a black one on a push.
    SceneManager::pushTheScene<SaleScene>(-1);
    stepFrames(1);
    TransitionScene* black = director()->getRunningTransition();
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getKind(), Kind::FADE);
    EXPECT_EQ(black->getFadeColor(), Color3B::BLACK);
}

TEST_F(SceneManagerTest, PopReturnsToTheScreenBelowAndPopToRootThenReplaceLeavesHomeAlone)
{
    SceneManager::replaceTheScene<CaramelDisplayScene>(false, -1);
    stepFrames(1);
    CaramelDisplayScene* display = running<CaramelDisplayScene>();
    SceneManager::pushTheScene<SaleScene>(0);
    settle();
    SceneManager::popScene();
    stepFrames(1);
    EXPECT_EQ(director()->getRunningTransition(), nullptr) << "no transition on the way back";
    EXPECT_EQ(running<CaramelDisplayScene>(), display);

    // A new food from the serving screen replaces without popping, so the
    // display stays underneath until a way home.
    SceneManager::pushTheScene<SaleScene>(0);
    settle();
    SceneManager::replaceTheScene<ClassicMixScene>(true, -1);
    settle();
    // The replacement swapped only the top entry: SaleScene went, ClassicMixScene took its place,
    // and the display is still at index 0.
    ASSERT_EQ(director()->getSceneStackSize(), 2u);
    EXPECT_EQ(stackScreens()[0], display);

    // The order matters. Popping first leaves the display as the only entry, which the replacement
    // then swaps for HomeScene, so the size is 1. A replacement alone would swap the top of the
    // two and leave the display underneath. Both calls fall in one frame, so the second must build
    // on the first while it is still pending.
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<HomeScene>(true, -1);
    stepFrames(1);
    expectWhiteFade("home");
    settle();
    ASSERT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

}  // namespace
