// The screen stack and transitions: switches wait for the end of the frame,
// enter and leave hooks come in a fixed order, input pauses during a fade.
#include <gtest/gtest.h>

#include <cstdio>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/base/RefPtr.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerKeyboard.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/Layer.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;
using coretest::CallAction;
using coretest::CountingAction;
using coretest::frameNow;
using coretest::ProbeScene;
using Log = std::vector<std::string>;

namespace {

// Builds an entry as the probes write it: at("A:exit", 61) gives "A:exit@61".
std::string at(const std::string& what, uint64_t frame) { return what + "@" + std::to_string(frame); }

TransitionScene* fade(Scene* incoming)
{
    return TransitionScene::createFade(TransitionScene::kDefaultDuration, incoming, Color3B::WHITE);
}

}  // namespace

class DirectorTest : public EngineTest {
protected:
    // The probe keeps the address of the fixture's log, so entries of all screens end up in one
    // list in the order they happen.
    ProbeScene* probe(const char* name) { return ProbeScene::create(name, &log); }
    // A scene on the stage that is entered and settled, with the log cleared.
    ProbeScene* start(const char* name)
    {
        // Entering writes entries of its own. They are cleared so that a test sees only what it
        // causes itself.
        ProbeScene* s = probe(name);
        runScene(s);
        log.clear();
        return s;
    }
    // Runs `fn` inside the next frame's update phase.
    void inNextFrame(std::function<void()> fn)
    {
        // An action of one frame's length gets exactly one update, in the frame after it is run.
        // That calls `fn` once, in the middle of a frame, where a screen switch has to wait.
        director()->getRunningScene()->runAction(CountingAction::create(1 / 60.0f, [fn](float) { fn(); }));
        stepFrames(1);
    }
    Log log;
};

TEST_F(DirectorTest, FirstSceneEntersAtTheEndOfTheFirstFrame)
{
    ProbeScene* a = probe("A");
    director()->runWithScene(a);
    // runWithScene only asks for the scene. There is none running until the frame ends.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(log, (Log{"A:enter@1", "A:didFinish@1"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, ReplaceWaitsForTheFrameBoundaryAndCodeAfterItRunsOnTheOldScreen)
{
    ProbeScene* a = start("A");
    ProbeScene* b = probe("B");
    Scene* seenAfterCall = nullptr;
    uint64_t frame = 0;
    inNextFrame([&] {
        frame = frameNow();
        director()->replaceScene(b);
        seenAfterCall = director()->getRunningScene();
        log.push_back("after-call");
    });
    // The old scene has been destroyed by now, so its pointer is only compared and not used.
    EXPECT_EQ(seenAfterCall, a);
    EXPECT_EQ(director()->getRunningScene(), b);
    // "A:dtor" comes before "B:enter": the old screen is freed before the new one enters, so the
    // two are not alive on the stage together.
    EXPECT_EQ(log, (Log{"after-call", at("A:willExit", frame), at("A:exit", frame), "A:dtor", at("B:enter", frame),
                        at("B:didFinish", frame)}));
}

TEST_F(DirectorTest, FadeEntersTheNewScreenAtOnceAndRetiresTheOldOneSixtyFramesLater)
{
    ProbeScene* a = start("A");
    auto* oldActor = CountingAction::create(10.0f);
    a->runAction(oldActor);
    ProbeScene* b = probe("B");
    auto* newActor = CountingAction::create(10.0f);
    // B is not on the stage yet, so this action waits and starts when B enters, at frame n.
    b->runAction(newActor);
    uint64_t n = 0;
    inNextFrame([&] {
        n = frameNow();
        director()->replaceScene(fade(b));
    });
    // Only half of the hooks have run. "A:exit" and "B:didFinish" are held back until the fade is
    // over.
    EXPECT_EQ(log, (Log{at("A:willExit", n), at("B:enter", n)}));
    EXPECT_EQ(director()->getRunningScene(), b);
    TransitionScene* t = director()->getRunningTransition();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOutScene(), a);
    EXPECT_EQ(t->getInScene(), b);
    EXPECT_EQ(t->getFadeColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(t->getProgress(), 0.0f);

    // The fade lasts 60 frames, so 30 of them bring it to 30 / 60 = 0.5.
    stepFrames(30);
    EXPECT_NEAR(t->getProgress(), 0.5f, 1e-4);
    stepFrames(29);  // frame n+59: still fading, both screens' actions run
    EXPECT_EQ(log.size(), 2u);
    EXPECT_NE(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(newActor->frames.front(), n + 1);
    // Read before the next frame, which destroys A and the action it holds.
    EXPECT_EQ(oldActor->frames.back(), n + 59);

    stepFrames(1);
    // Frame n + 60 ends the fade: the old screen exits and is freed before the new one is told
    // that the transition is over.
    EXPECT_EQ(log, (Log{at("A:willExit", n), at("B:enter", n), at("A:exit", n + 60), "A:dtor",
                        at("B:didFinish", n + 60)}));
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, SwitchesAskedDuringAFadeApplyInOrderWhenItEnds)
{
    start("A");
    ProbeScene* b = probe("B");
    uint64_t n = 0;
    inNextFrame([&] {
        n = frameNow();
        director()->replaceScene(fade(b));
    });
    stepFrames(10);
    // Asked for at frame n + 10. The 49 frames after it lead to n + 59, the last one in which the
    // fade still runs.
    director()->pushScene(probe("C"));
    stepFrames(49);
    EXPECT_EQ(log.size(), 2u);  // nothing yet
    stepFrames(1);
    // The fade is finished completely, with B settled, before the waiting push is applied. Both
    // happen in frame n + 60, and B then leaves for C.
    EXPECT_EQ(log, (Log{at("A:willExit", n), at("B:enter", n), at("A:exit", n + 60), "A:dtor",
                        at("B:didFinish", n + 60), at("B:willExit", n + 60), at("B:exit", n + 60),
                        at("C:enter", n + 60), at("C:didFinish", n + 60)}));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
}

TEST_F(DirectorTest, PopToRootThenReplaceLeavesTheNewScreenAloneWithOneFade)
{
    start("Root");
    director()->pushScene(probe("X"));
    stepFrames(1);
    ProbeScene* y = probe("Y");
    director()->pushScene(y);
    stepFrames(1);
    log.clear();
    ProbeScene* home = probe("Home");
    uint64_t n = 0;
    inNextFrame([&] {
        n = frameNow();
        // Both requests are made in one frame and take effect together at its end, so the root is
        // not shown in between.
        director()->popToRootScene();
        director()->replaceScene(fade(home));
    });
    // The fade goes from the screen that was on top; the root never comes back.
    ASSERT_NE(director()->getRunningTransition(), nullptr);
    EXPECT_EQ(director()->getRunningTransition()->getOutScene(), y);
    // The stack holds the new screen alone as soon as the fade begins. Y is kept alive by the
    // transition and no longer by the stack.
    EXPECT_EQ(director()->getSceneStack(), (std::vector<Scene*>{home}));
    stepFrames(60);
    // X and the root go at once and without hooks, as they had already left the stage when they
    // were covered. Only Y, the visible screen, gets its exit hooks.
    EXPECT_EQ(log, (Log{"X:dtor", "Root:dtor", at("Y:willExit", n), at("Home:enter", n), at("Y:exit", n + 60),
                        "Y:dtor", at("Home:didFinish", n + 60)}));
}

TEST_F(DirectorTest, PushKeepsTheScreenBelowAliveAndPopBringsItBack)
{
    ProbeScene* a = start("A");
    auto* waiting = CountingAction::create(1.0f);
    a->runAction(waiting);
    stepFrames(10);
    ProbeScene* b = probe("B");
    director()->pushScene(b);
    stepFrames(1);
    uint64_t pushed = frameNow();
    // There is no "A:dtor", as there would be for a replace: the stack keeps the covered screen
    // alive.
    EXPECT_EQ(log, (Log{at("A:willExit", pushed), at("A:exit", pushed), at("B:enter", pushed),
                        at("B:didFinish", pushed)}));
    stepFrames(30);
    // 10 steps, plus one in the frame of the push, because the switch comes after that frame's
    // actions.
    EXPECT_EQ(waiting->frames.size(), 11u);  // held while under the pushed screen
    log.clear();
    director()->popScene();
    stepFrames(1);
    uint64_t popped = frameNow();
    EXPECT_EQ(log, (Log{at("B:willExit", popped), at("B:exit", popped), "B:dtor", at("A:enter", popped),
                        at("A:didFinish", popped)}));
    EXPECT_EQ(director()->getRunningScene(), a);
    stepFrames(1);
    // The pop also takes effect at the end of its frame, so the held action makes its twelfth step
    // one frame later.
    EXPECT_EQ(waiting->frames.size(), 12u);

    // Popping the last screen asks the program to end.
    director()->popScene();
    stepFrames(1);
    EXPECT_TRUE(director()->isEndRequested());
    EXPECT_EQ(driver().runFrames(5), 0);
}

TEST_F(DirectorTest, NoInputDuringAFadeAndTouchesInProgressAtASwitchAreDropped)
{
    Scene* a = start("A");
    Layer* layer = Layer::create();
    a->addChild(layer);
    Log touches;
    auto listen = [&](Node* node, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        // The name is captured by value, since the listener outlives this call. The list is shared
        // by reference.
        l->onTouchBegan = [&touches, name](Touch*, Event*) {
            touches.push_back(name + ":began");
            // Claims the touch; without that the ended and cancelled callbacks would have nothing
            // to report.
            return true;
        };
        l->onTouchEnded = [&touches, name](Touch*, Event*) { touches.push_back(name + ":ended"); };
        l->onTouchCancelled = [&touches, name](Touch*, Event*) { touches.push_back(name + ":cancelled"); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    };
    listen(layer, "A");
    touchDown(0, 10, 10);
    stepFrames(1);
    ProbeScene* b = probe("B");
    Layer* bLayer = Layer::create();
    b->addChild(bLayer);
    listen(bLayer, "B");
    director()->replaceScene(fade(b));
    stepFrames(1);  // the fade begins; finger 0 is dropped
    // Finger 0 was pressed on the old screen. Its release must give neither an ended nor a
    // cancelled entry.
    touchUp(0, 10, 10);
    touchDown(1, 20, 20);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&touches](KeyCode, Event*) { touches.push_back("key"); };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    backKey();
    stepFrames(29);
    // Finger 1 goes down and up again within the fade, so neither half may reach B.
    touchUp(1, 20, 20);
    stepFrames(29);
    EXPECT_NE(director()->getRunningTransition(), nullptr);
    stepFrames(1);
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    stepFrames(1);  // nothing was queued for later
    EXPECT_EQ(touches, (Log{"A:began"}));
    tap(5, 5);
    backKey();
    // Input works again once the fade is over, for touches and keys alike. A's listener stays
    // quiet because its node left with the old screen.
    EXPECT_EQ(touches, (Log{"A:began", "B:began", "B:ended", "key"}));
}

TEST_F(DirectorTest, StoppedLoopRunsNothing)
{
    Scene* a = start("A");
    // The switch below destroys A with its actions, so the test holds its own reference to read
    // the step count afterwards.
    RefPtr<CountingAction> act(CountingAction::create(1.0f));
    a->runAction(act.get());
    // Asked for before the loop stops. With no frame ending, the switch stays pending and is
    // neither lost nor applied early.
    director()->replaceScene(probe("B"));
    director()->stopAnimation();
    uint64_t frames = director()->getTotalFrames();
    stepFrames(10);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_TRUE(act->frames.empty());
    EXPECT_EQ(director()->getRunningScene(), a);
    director()->startAnimation();
    stepFrames(1);
    // The first frame after the restart steps A's action once and only then applies the pending
    // switch.
    EXPECT_EQ(act->frames.size(), 1u);
    EXPECT_NE(director()->getRunningScene(), a);
}

TEST_F(DirectorTest, SizesComeFromTheViewAndTheDesignResolution)
{
    EXPECT_EQ(director()->getWinSize(), Size(640, 960));
    director()->setView(HeadlessView::create("wide", 1536, 2048));
    EXPECT_EQ(director()->getFrameSize(), Size(1536, 2048));
    // Without a design resolution the visible area is the window itself.
    EXPECT_EQ(director()->getVisibleSize(), Size(1536, 2048));
    // 720 / 960 and 1536 / 2048 are both 0.75. The design space fills the window without borders
    // or cropping, hence the full visible size and an origin of 0, 0.
    director()->setDesignResolutionSize(720, 960);
    EXPECT_EQ(director()->getWinSize(), Size(720, 960));
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
    // A new scene takes its size from the design space in force when it is created.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(720, 960));
    EXPECT_EQ(director()->getView()->getViewName(), "wide");
}

TEST_F(DirectorTest, PurgeCallsEveryRegisteredListener)
{
    int texture = 0, frames = 0;
    int id = director()->addPurgeListener([&] { ++texture; });
    int other = director()->addPurgeListener([&] { ++frames; });
    director()->purgeCachedData();
    director()->removePurgeListener(id);
    // The first purge reached both listeners and this one only the second, which gives the counts
    // 1 and 2.
    director()->purgeCachedData();
    director()->removePurgeListener(other);
    EXPECT_EQ(texture, 1);
    EXPECT_EQ(frames, 2);
}

TEST_F(DirectorTest, PurgeForgetsRememberedFileLookUps)
{
    // A file found once and then deleted behind the file utilities' back:
    // after a purge, "does it exist" must come from the disk again.
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(writablePath());
    ASSERT_TRUE(files->writeStringToFile("x", writablePath() + "gone.png"));
    // This look-up makes the file utilities remember the file; without it the purge would have
    // nothing to forget.
    ASSERT_TRUE(files->isFileExist("gone.png"));
    ASSERT_EQ(std::remove((writablePath() + "gone.png").c_str()), 0);
    director()->purgeCachedData();
    EXPECT_FALSE(files->isFileExist("gone.png"));
}

TEST_F(DirectorTest, ContentScaleFactorIsOneUntilSetAndAfterAReset)
{
    EXPECT_EQ(director()->getContentScaleFactor(), 1.0f);
    // Fitting the design space to a bigger window is not a change of assets.
    director()->setView(HeadlessView::create("big", 1280, 1920));
    // The window is twice the design size, 1280 / 640, yet the factor must stay 1.
    director()->setDesignResolutionSize(640, 960);
    EXPECT_EQ(director()->getContentScaleFactor(), 1.0f);

    director()->setContentScaleFactor(2.0f);
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    // Zero is refused and the last good value stays.
    director()->setContentScaleFactor(0.0f);
    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    director()->reset();
    // Only a reset takes the factor back to its default.
    EXPECT_EQ(director()->getContentScaleFactor(), 1.0f);
}
