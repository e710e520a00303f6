// The base of every screen: its layers, paths, draggable nodes, the back
// key's three behaviours, the home and menu buttons, and caches.
#include <gtest/gtest.h>

#include <string>

#include "../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "ExtensionScene.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "KeypadDispatchCenter.h"
#include "MenuLayer.h"
#include "SceneManager.h"
#include "ScreenFactory.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/label/Label.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// A making screen that counts what reaches its drag hooks.
class ProbeScene : public ClassicMixScene {
public:
    // An inherited create would build a plain ClassicMixScene, without these counters, so both
    // makers are declared again for this class.
    static ProbeScene* create() { return ScreenFactory::create<ProbeScene>(); }
    static Scene* scene() { return ScreenFactory::scene<ProbeScene>(); }
    // These overrides do not call the base class, so the counters are the only effect of a drag on
    // this screen.
    void dragNodeTouchBegin(DragNode*, Vec2) override { ++began; }
    void dragNodeTouchMoved(DragNode*, Vec2) override { ++moved; }
    void dragNodeTouchEnded(DragNode*, Vec2) override { ++ended; }
    void dragNodeClicked(DragNode*, Vec2) override { ++clicked; }
    int began = 0, moved = 0, ended = 0, clicked = 0;
};

// A screen with nothing of its own: no timeline, no sound.
class PlainScreen : public ExtensionScene {
public:
    static PlainScreen* create() { return ScreenFactory::create<PlainScreen>(); }
    static Scene* scene() { return ScreenFactory::scene<PlainScreen>(); }
};

// Counts how often a home screen is entered, not merely whether one is running at the end, so that
// a double hand-over is noticed. Tests bring up a screen with start and then work on the pointer
// it returns.
class ExtensionSceneTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        _listener = director()->addScreenListener([this](Scene* scene, bool entered) {
            // The screen is the first child of its scene. The empty check has to come first, since
            // front() on an empty list is undefined.
            if (entered && !scene->getChildren().empty() && dynamic_cast<HomeScene*>(scene->getChildren().front()))
                ++homeEntries;
        });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it is taken off before the fixture goes away;
        // otherwise a later scene change would call into a dead object.
        director()->removeScreenListener(_listener);
        ScreenTest::TearDown();
    }

    // The change of scene takes effect at the next frame, hence the step before the screen is
    // looked up. A running screen of another type gives null.
    template <class T>
    T* start()
    {
        SceneManager::replaceTheScene<T>(false, -1);
        stepFrames(1);
        return running<T>();
    }
    int homeEntries = 0;

private:
    int _listener = 0;
};

TEST_F(ExtensionSceneTest, AScreenHasThreeLayersWithTheBarAndTheHintsInTheUILayer)
{
    ClassicMixScene* screen = start<ClassicMixScene>();
    ASSERT_NE(screen, nullptr);
    // The three layers lie 100 apart. Z-orders inside the UI layer, such as 10 for the bar and 20
    // for the hints, count only among that layer's own children.
    EXPECT_EQ(screen->getBackgroundLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(screen->getContentLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(screen->getUILayer()->getLocalZOrder(), 200);
    for (Layer* layer : {screen->getBackgroundLayer(), screen->getContentLayer(), screen->getUILayer()})
        EXPECT_EQ(layer->getParent(), screen);
    ASSERT_NE(screen->getUILayoutLayer(), nullptr);
    ASSERT_NE(screen->getGuideLayer(), nullptr);
    EXPECT_EQ(screen->getUILayoutLayer()->getParent(), screen->getUILayer());
    EXPECT_EQ(screen->getUILayoutLayer()->getLocalZOrder(), 10);
    EXPECT_EQ(screen->getGuideLayer()->getParent(), screen->getUILayer());
    EXPECT_EQ(screen->getGuideLayer()->getLocalZOrder(), 20);
    EXPECT_EQ(screen->getSceneId(), 0);

    Sprite* prop = Sprite::create("content/common/icon.png");
    // The z-order is set before adding, because addChildToContentLayer takes none: it has to pass
    // on the node's own instead of a default.
    prop->setLocalZOrder(7);
    screen->addChildToContentLayer(prop);
    EXPECT_EQ(prop->getParent(), screen->getContentLayer());
    EXPECT_EQ(prop->getLocalZOrder(), 7) << "a node keeps its z-order";
}

TEST_F(ExtensionSceneTest, LocalPathsAreBuiltFromTheResourceFolder)
{
    struct PathCase {
        const char* exPath;
        const char* name;
        const char* local;
        const char* root;
    };
    // The local path joins folder and name with nothing between, so "folder" and "a.png" give
    // "foldera.png". The root path first drops the last folder: "res/content/start/" becomes
    // "res/content/". Without any slash nothing of the folder is left, and the name stands alone.
    const PathCase cases[] = {
        {"content/make/classic/make4/", "make3/cookie2.png", "content/make/classic/make4/make3/cookie2.png",
         "content/make/classic/make3/cookie2.png"},
        {"", "a.png", "a.png", "a.png"},
        {"folder", "a.png", "foldera.png", "a.png"},
        // One slash only: the folder without it, then nothing to cut.
        {"content/", "a.png", "content/a.png", "contenta.png"},
        {"res/content/start/", "x.png", "res/content/start/x.png", "res/content/x.png"},
    };
    ClassicMixScene* screen = start<ClassicMixScene>();
    for (const PathCase& c : cases) {
        // One screen serves all rows, so each new folder must fully replace the one before.
        screen->setExPath(c.exPath);
        EXPECT_EQ(screen->localPath(c.name), c.local) << c.exPath;
        EXPECT_EQ(screen->localRootPath(c.name), c.root) << c.exPath;
    }
}

TEST_F(ExtensionSceneTest, DragNodesAreLimitedAboveNinetyPointsAndReportToTheScreensOwnHooks)
{
    SceneManager::replaceTheScene<ProbeScene>(false, -1);
    stepFrames(1);
    ProbeScene* screen = running<ProbeScene>();
    ASSERT_NE(screen, nullptr);
    DragNode* node = screen->_createDrageNode("content/common/button/btn_home.png", true);
    ASSERT_NE(node, nullptr);
    // The maker only builds the node. The caller has to add it before the frame ends, or nothing
    // holds it any longer.
    EXPECT_EQ(node->getParent(), nullptr);
    // The lowest allowed y is 90 and the lowest x is 0.
    EXPECT_EQ(node->getLimitRect(), Rect(0, 90, 640, 960));
    node->setPosition(300, 300);
    screen->addChildToContentLayer(node);
    stepFrames(1);

    // The finger takes the node by its middle at (300, 300), goes down by 300 and then left by
    // 400. Unlimited, the node would end at (-100, 0); the limits turn that into (0, 90).
    touchDown(0, 300, 300);
    stepFrames(1);
    touchMove(0, 300, 0);
    stepFrames(1);
    touchMove(0, -100, 0);
    stepFrames(1);
    touchUp(0, -100, 0);
    stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(0, 90)) << "held on the bottom and left edges";
    EXPECT_EQ(screen->began, 1);
    // One report for each of the two moves, even though the limit cuts both short.
    EXPECT_EQ(screen->moved, 2);
    EXPECT_EQ(screen->ended, 1);
    tap(0, 90);
    // One click in all: the tap at the node's new place counts, the long drag before it does not.
    EXPECT_EQ(screen->clicked, 1);

    DragNode* off = screen->_createDrageNode("content/common/button/btn_home.png", false);
    EXPECT_FALSE(off->getTouchEnabled());
}

TEST_F(ExtensionSceneTest, BackKeyClosesAPopUpSilentlyThenAsksToLeave)
{
    // This screen plays nothing of its own, so the empty sound list further down speaks for the
    // dialog alone.
    PlainScreen* screen = start<PlainScreen>();
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->hasDelegate(screen));
    clearSounds();

    backKey();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to leave this page?");
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(504, 360));
    EXPECT_EQ(dialog->getDialogType(), 2);
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    EXPECT_EQ(dialog->getPosition(), Vec2::ZERO);
    int callbacks = 0;
    // Both answers go to one counter, so the zero below rules out that closing with the back key
    // counts as a yes or as a no.
    dialog->positiveCallback = [&](void*) { ++callbacks; };
    dialog->negativeCallback = [&](void*) { ++callbacks; };

    backKey();
    EXPECT_EQ(openDialog(), nullptr) << "the open question closes";
    // Longer than the shrink after a tapped button, so a callback that merely came late would be
    // seen.
    runFor(0.5f);
    EXPECT_EQ(callbacks, 0);
    // The no button plays the dismiss sound; closing by the back key must not.
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(running<PlainScreen>(), screen);

    backKey();
    ASSERT_NE(openDialog(), nullptr) << "a second back key asks again";
    answerDialog(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(running<PlainScreen>(), screen) << "no leaves the screen as it was";
    EXPECT_EQ(homeEntries, 0);
}

// Over the decorating screen, a pushed screen that keeps the default back
// key (the eat screen asks its own question).
TEST_F(ExtensionSceneTest, YesOnLeavingStopsTheLoopAndFadesHomeOnceWithHomeAloneOnTheStack)
{
    start<DecorateScene>();
    SceneManager::pushTheScene<PlainScreen>(0);
    settle();
    ASSERT_EQ(director()->getSceneStackSize(), 2u);
    PlainScreen* share = running<PlainScreen>();
    ASSERT_NE(share, nullptr);
    // The decorating screen is covered and no longer running, so it is taken from the bottom of
    // the stack.
    DecorateScene* decorate = dynamic_cast<DecorateScene*>(stackScreens()[0]);
    EXPECT_FALSE(KeypadDispatchCenter::getInstance()->hasDelegate(decorate)) << "only the top screen hears the key";
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->hasDelegate(share));

    AudioHelp::getInstance()->playLoopEffect("fry.mp3");
    // The id is kept here because the helper's own goes back to 0 when the loop is stopped.
    unsigned loop = AudioHelp::getInstance()->getLoopEffectId();
    ASSERT_TRUE(audio()->isEffectPlaying(loop));
    backKey();
    answerDialog(true);
    // Checked before settle, while the fade has yet to run: the loop must not last until the home
    // screen is in.
    EXPECT_FALSE(audio()->isEffectPlaying(loop)) << "the loop stops at once";
    TransitionScene* fade = director()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), TransitionScene::Kind::FADE);
    EXPECT_EQ(fade->getFadeColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    settle();
    EXPECT_EQ(homeEntries, 1);
    // Two screens were on the stack. Going home has to remove both, since popping only the top one
    // would bring back the decorating screen.
    ASSERT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST_F(ExtensionSceneTest, APoppedScreenHearsTheBackKeyAgain)
{
    DecorateScene* decorate = start<DecorateScene>();
    SceneManager::pushTheScene<ShareScene>(0);
    settle();
    SceneManager::popScene();
    stepFrames(1);
    // The very same object returns, with its state, and not a newly built screen.
    EXPECT_EQ(running<DecorateScene>(), decorate);
    // A covered screen loses its place as key delegate, so it has to register again when it comes
    // back; the back key below shows that the key really arrives.
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->hasDelegate(decorate));
    backKey();
    EXPECT_NE(openDialog(), nullptr);
}

// A pushed screen with the default home button (the end screens ask their
// own question).
TEST_F(ExtensionSceneTest, TheHomeButtonAsksToStartOverAndYesClearsTheStack)
{
    start<DecorateScene>();
    SceneManager::pushTheScene<PlainScreen>(0);
    settle();
    PlainScreen* share = running<PlainScreen>();
    // The home button belongs to the bar's normal layout, so that is shown first and given a frame
    // before the tap.
    share->getUILayoutLayer()->showNormalLayout(true);
    stepFrames(1);

    tapNode(share->getUILayoutLayer()->homeButton);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to start over with a new food?");
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(504, 360));
    answerDialog(false);
    EXPECT_EQ(running<PlainScreen>(), share);
    // After a no the pushed screen and the one below it are both still there.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);

    // The loop starts only now, after the no, so it is the yes alone that has to end it.
    AudioHelp::getInstance()->playLoopEffect("fry.mp3");
    unsigned loop = AudioHelp::getInstance()->getLoopEffectId();
    ASSERT_TRUE(audio()->isEffectPlaying(loop));
    tapNode(share->getUILayoutLayer()->homeButton);
    answerDialog(true);
    // A loop left going would sound on over the home screen, and keep the
    // next screen from starting its own.
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    EXPECT_EQ(AudioHelp::getInstance()->getLoopEffectId(), 0u);
    settle();
    EXPECT_EQ(homeEntries, 1);
    ASSERT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST_F(ExtensionSceneTest, TheMenuButtonOpensTheCardAboveTheBar)
{
    // Set before the screen is built; this pack is the one whose card shows menu_nachos.png.
    GameDataManager::getInstance()->packIndex = 1;
    ClassicMixScene* screen = start<ClassicMixScene>();
    screen->getUILayoutLayer()->showNormalLayout(true);
    stepFrames(1);
    tapNode(screen->getUILayoutLayer()->menuButton);
    MenuLayer* menu = nullptr;
    // Looks the card up by type. A failed cast sets menu back to null, so it stays null after the
    // loop when no child matches.
    for (Node* child : screen->getUILayer()->getChildren())
        if ((menu = dynamic_cast<MenuLayer*>(child)))
            break;
    ASSERT_NE(menu, nullptr);
    // Above the bar at 10 and the hints at 20 in the same layer.
    EXPECT_EQ(menu->getLocalZOrder(), 100);
    ASSERT_NE(menu->getMenuPicture(), nullptr);
    const std::string picture = menu->getMenuPicture()->getDescriptionPicture();
    // Searches for the file name only, so the folder in front of it does not matter.
    EXPECT_NE(picture.find("menu_nachos.png"), std::string::npos) << picture;
    EXPECT_EQ(openDialog(), nullptr) << "the menu tag has no default action of its own";
}

TEST_F(ExtensionSceneTest, BuildingAScreenDropsUnusedCachesAndArmatureDataAndLeavingDropsObservers)
{
    TextureCache* textures = TextureCache::getInstance();
    // Loaded but shown by no sprite, so the cache alone holds it: the kind of texture that
    // building a screen throws out.
    ASSERT_NE(textures->addImage("content/common/icon.png"), nullptr);
    std::string description = writablePath() + "probe.ExportJson";
    // A minimal description with one bone, just enough for the loader to accept and register under
    // the name "probe".
    FileUtils::getInstance()->writeStringToFile(R"({"armature": "probe", "bones": [{"name": "root"}]})", description);
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(description));

    // Never put into a scene, so the pointer is good only until the frame ends.
    ClassicMixScene* screen = ClassicMixScene::create();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textures->getTextureForKey("content/common/icon.png"), nullptr);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("probe"), nullptr);

    int heard = 0;
    NotificationCenter::getInstance()->addObserver(screen, [&](Ref*) { ++heard; }, "probe");
    stepFrames(1);  // the screen, never added, is released
    NotificationCenter::getInstance()->postNotification("probe");
    // The observer was registered with the screen as its target. Had it outlived the screen, the
    // post would still have reached the counter.
    EXPECT_EQ(heard, 0);
}

}  // namespace
