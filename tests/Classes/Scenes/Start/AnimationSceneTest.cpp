// The intro story as a player sees it: its 39 s timeline on a first run,
// the skip on later runs, the start-over question, and the line choice.
#include <algorithm>
#include <string>
#include <vector>

#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MemoryManager.h"
#include "Dialog.h"
#include "GameUILayoutLayer.h"
#include "KeypadDispatchCenter.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Scenes/Start/DialogCloud.h"
#include "Scenes/Start/HomeScene.h"
#include "Scenes/Start/Phone.h"
#include "Unit/LockItem.h"
#include "StartScreenTest.h"
#include "kiln/armature/Armature.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/animation/";

class AnimationSceneTest : public StartScreenTest {
protected:
    AnimationScene* start(bool seen)
    {
        UserDefault::getInstance()->setBoolForKey("animation_play", seen);
        runScene(AnimationScene::scene());
        elapsed = 0;
        return running<AnimationScene>();
    }
    AnimationScene* story() const { return running<AnimationScene>(); }
    GameUILayoutLayer* bar() const { return story()->getUILayoutLayer(); }
    void runTo(float seconds)
    {
        runFor(seconds - elapsed);
        elapsed = seconds;
    }
    static bool seen() { return UserDefault::getInstance()->getBoolForKey("animation_play", false); }

    template <class T>
    std::vector<T*> uiChildren() const
    {
        std::vector<T*> found;
        for (Node* child : story()->getUILayer()->getChildren())
            if (T* node = dynamic_cast<T*>(child))
                found.push_back(node);
        return found;
    }
    Phone* phone() const
    {
        std::vector<Phone*> phones = uiChildren<Phone>();
        return phones.empty() ? nullptr : phones.front();
    }
    std::vector<ChoosePackageLayer*> choosers() const { return uiChildren<ChoosePackageLayer>(); }
    // The voices of the chat, in the order they played.
    std::vector<std::string> voicesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> voices;
        for (const std::string& file : effectsPlayed())
            if (file.compare(0, prefix.size(), prefix) == 0)
                voices.push_back(file);
        return voices;
    }
    // The chat's head pictures, in the order they were added.
    std::vector<std::string> heads() const
    {
        std::vector<std::string> pictures;
        Phone* p = phone();
        if (!p || p->bubbles.empty())
            return pictures;
        for (Node* child : p->bubbles.front()->getParent()->getChildren()) {
            std::string picture = child->getDescriptionPicture();
            if (picture.size() == kFolder.size() + 5 && picture.compare(0, kFolder.size(), kFolder) == 0)
                pictures.push_back(picture.substr(kFolder.size()));
        }
        return pictures;
    }
    void tapButton(ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        tapNode(button);
    }

    float elapsed = 0;
};

TEST_F(AnimationSceneTest, BuildsTheScreen)
{
    AnimationScene* screen = start(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getBackgroundSprite(), nullptr);
    EXPECT_EQ(screen->getBackgroundSprite()->getDescriptionPicture(), kFolder + "animation1_bg.jpg");
    EXPECT_EQ(screen->getBackgroundSprite()->getPosition(), Vec2(320, 480));

    Armature* figure = screen->getArmature();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getParent(), screen->getContentLayer());
    EXPECT_EQ(figure->getPosition(), Vec2(320, 240));
    EXPECT_FLOAT_EQ(figure->getScale(), 1.5f);
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), "2");
    EXPECT_TRUE(figure->getAnimation()->isLooping());
    Bone* table = figure->getBone("table");
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->getScaleX(), 0.66f);
    EXPECT_EQ(table->getDisplayIndex(), 0);
    EXPECT_TRUE(table->isDisplayForced());

    std::vector<DialogCloud*> clouds = uiChildren<DialogCloud>();
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_EQ(clouds[0]->getPosition(), Vec2(240, 540));
    EXPECT_EQ(clouds[1]->getPosition(), Vec2(500, 520));
    ASSERT_NE(phone(), nullptr);
    EXPECT_FALSE(phone()->isVisible());
    EXPECT_EQ(phone()->getPosition(), Vec2(320, 480));

    ASSERT_NE(bar()->homeButton, nullptr);
    EXPECT_TRUE(bar()->homeButton->isVisible());
    EXPECT_EQ(bar()->nextButton, nullptr);  // the first run cannot skip
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_home.mp3");

    EXPECT_STREQ(AnimationScene::memoryKey(), "14AnimationScene");
    const auto& textures = MemoryManager::getInstance()->getTexturePaths().at("14AnimationScene");
    EXPECT_EQ(std::vector<std::string>(textures.end() - 2, textures.end()),
              (std::vector<std::string>{"model1/model10.png", "model1/model11.png"}));
    EXPECT_EQ(MemoryManager::getInstance()->getArmaturePaths().at("14AnimationScene").back(),
              "model1/model1.ExportJson");
}

// A first run from start to chooser: the clouds, the character, the phone's
// flight and chat, the ending that marks the story as seen, the stars and
// the line chooser, each at its time.
TEST_F(AnimationSceneTest, FirstRunTimeline)
{
    start(false);
    Armature* figure = story()->getArmature();
    ArmatureAnimation* animation = figure->getAnimation();
    std::vector<DialogCloud*> clouds = uiChildren<DialogCloud>();
    DialogCloud* first = clouds[0];
    DialogCloud* second = clouds[1];
    Node* ui = story()->getUILayer();

    runTo(0.95f);
    EXPECT_EQ(first->firstPuff, nullptr);
    runTo(1.05f);
    EXPECT_NE(first->firstPuff, nullptr);

    runTo(2.05f);
    EXPECT_EQ(countEffect("sound/vo_animation0.mp3"), 1);
    ASSERT_EQ(first->textSprites.size(), 3u);
    EXPECT_EQ(first->textSprites[0]->getDescriptionPicture(), kFolder + "sentence0.png");

    runTo(3.05f);
    EXPECT_EQ(animation->getCurrentMovementID(), "3");
    EXPECT_FALSE(animation->isLooping());
    runTo(4.05f);
    EXPECT_NEAR(first->getPositionY(), 440, 0.5f);
    runTo(5.05f);
    EXPECT_EQ(countEffect("sound/vo_animation1.mp3"), 1);

    runTo(9.05f);
    EXPECT_EQ(animation->getCurrentMovementID(), "4");
    EXPECT_EQ(uiChildren<DialogCloud>(), std::vector<DialogCloud*>{second});
    Sprite* idea = findSprite(ui, kFolder + "image1.png");
    ASSERT_NE(idea, nullptr);
    EXPECT_EQ(idea->getPosition(), Vec2(520, 780));
    runTo(10.05f);
    EXPECT_NE(second->firstPuff, nullptr);
    EXPECT_NE(findSprite(ui, kFolder + "image1.png"), nullptr);
    runTo(10.35f);
    EXPECT_EQ(findSprite(ui, kFolder + "image1.png"), nullptr);
    runTo(10.55f);
    EXPECT_EQ(countEffect("sound/vo_animation2_invite_friends.mp3"), 1);

    runTo(12.05f);
    EXPECT_EQ(animation->getCurrentMovementID(), "5");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 176);
    EXPECT_FALSE(animation->isPlaying());

    runTo(15.05f);
    EXPECT_TRUE(uiChildren<DialogCloud>().empty());
    Sprite* picture = findSprite(ui, kFolder + "sellphone.png");
    ASSERT_NE(picture, nullptr);
    runTo(16.7f);
    EXPECT_NEAR(picture->getPositionX(), 340, 0.5f);
    EXPECT_NEAR(picture->getPositionY(), 170, 0.5f);
    runTo(17.7f);
    EXPECT_EQ(findSprite(ui, kFolder + "sellphone.png"), nullptr);
    EXPECT_TRUE(phone()->isVisible());
    runTo(18.2f);
    EXPECT_EQ(phone()->getPosition(), Vec2(320, 480));
    EXPECT_FLOAT_EQ(phone()->getScale(), 1.0f);

    runTo(19.1f);
    EXPECT_TRUE(phone()->bubbles.empty());
    runTo(19.2f);
    EXPECT_EQ(phone()->bubbles.size(), 1u);
    EXPECT_EQ(voicesStartingWith("sound/vo_animation_text"),
              std::vector<std::string>{"sound/vo_animation_text1.mp3"});
    runTo(29.2f);
    EXPECT_EQ(phone()->bubbles.size(), 6u);
    EXPECT_EQ(voicesStartingWith("sound/vo_animation_text"),
              (std::vector<std::string>{"sound/vo_animation_text1.mp3", "sound/vo_animation_text2.mp3",
                                        "sound/vo_animation_text3.mp3", "sound/vo_animation_text4.mp3",
                                        "sound/vo_animation_text5.mp3", "sound/vo_animation_text6_1.mp3"}));
    runTo(31.2f);
    EXPECT_EQ(countEffect("sound/vo_animation_text6_2.mp3"), 1);

    runTo(35.1f);
    EXPECT_FALSE(seen());
    EXPECT_GT(phone()->getPositionX(), 640);
    runTo(35.2f);
    EXPECT_TRUE(seen());
    EXPECT_EQ(countEffect("sound/vo_animation_finish.mp3"), 1);
    EXPECT_EQ(animation->getCurrentMovementID(), "5");
    EXPECT_TRUE(animation->isPlaying());
    runTo(36.2f);
    EXPECT_FLOAT_EQ(figure->getScale(), 1.1f);
    EXPECT_NEAR(figure->getPositionY(), 440, 0.5f);

    runTo(38.1f);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 0);
    runTo(38.2f);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 1);
    std::vector<ParticleSystem*> stars = uiChildren<ParticleSystem>();
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getPosition(), Vec2(320, 480));
    EXPECT_TRUE(choosers().empty());
    runTo(39.2f);
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_EQ(choosers()[0]->getLocalZOrder(), 1000);
    EXPECT_TRUE(choosers()[0]->packCallback);
    // Every sequence of the story is well formed: no action mistake logged.
    EXPECT_EQ(countLogged("missing action"), 0);
}

// The four answers come from the three friends in turn from a random one, so
// the first and the fourth answer share a head.
TEST_F(AnimationSceneTest, ChatHeadsTakeTurns)
{
    std::vector<std::string> firstAnswers;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        seedRandom(seed);
        start(false);
        runTo(29.2f);
        std::vector<std::string> h = heads();
        ASSERT_EQ(h.size(), 6u);
        EXPECT_EQ(h[0], "1.png");
        EXPECT_EQ(h[5], "1.png");
        auto number = [](const std::string& head) { return head[0] - '0'; };
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(number(h[i + 1]), (number(h[i]) - 2 + 1) % 3 + 2);
        EXPECT_EQ(h[4], h[1]);
        firstAnswers.push_back(h[1]);
    }
    // Different seeds start at different friends.
    std::sort(firstAnswers.begin(), firstAnswers.end());
    EXPECT_GT(std::unique(firstAnswers.begin(), firstAnswers.end()) - firstAnswers.begin(), 1);
}

// Once seen, the next button skips to the chooser at once: the voices stop,
// the music goes on, and the chat never comes.
TEST_F(AnimationSceneTest, LaterRunSkipsToTheChooser)
{
    start(true);
    ui::Button* next = bar()->nextButton;
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getTag(), 7);

    runTo(2.5f);
    clearSounds();
    tapButton(next);
    EXPECT_FALSE(next->isEnabled());
    ASSERT_EQ(choosers().size(), 1u);
    EXPECT_FALSE(audio()->callsOf(AudioCall::Op::StopAllEffects).empty());
    EXPECT_TRUE(audio()->callsOf(AudioCall::Op::StopMusic).empty());

    elapsed = 0;
    runTo(40.0f);
    EXPECT_TRUE(phone()->bubbles.empty());
    EXPECT_FALSE(phone()->isVisible());
    EXPECT_EQ(choosers().size(), 1u);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 0);
}

// After the ending has begun the character's own sequence is not stopped by
// a skip, so its stars and a second chooser still follow.
TEST_F(AnimationSceneTest, SkipAfterTheEndingStillBringsTheSecondChooser)
{
    start(true);
    runTo(36.0f);
    tapButton(bar()->nextButton);
    ASSERT_EQ(choosers().size(), 1u);
    runTo(39.3f);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 1);
    EXPECT_EQ(choosers().size(), 2u);
}

// The two choice callbacks: the story's stores the pack once more, the
// skip's only switches (the chooser stored it already).
TEST_F(AnimationSceneTest, ChoiceCallbacksOpenTheLine)
{
    struct Case {
        bool skip;
        int pack;
        int packIndexAfter;
        bool caramel;
    };
    const Case cases[] = {
        {false, 0, 0, false},
        {false, 1, 1, true},
        {true, 1, 0, true},
        {true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skip " << c.skip << " pack " << c.pack);
        start(c.skip);
        if (c.skip) {
            tapButton(bar()->nextButton);
        } else {
            runTo(39.2f);
        }
        ASSERT_EQ(choosers().size(), 1u);
        GameDataManager::getInstance()->packIndex = 0;
        GameDataManager::getInstance()->foodType = 4;
        choosers()[0]->packCallback(c.pack);
        EXPECT_EQ(GameDataManager::getInstance()->packIndex, c.packIndexAfter);
        settle();
        if (c.caramel) {
            EXPECT_NE(running<CaramelMeltSugarScene>(), nullptr);
            EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
        } else {
            EXPECT_NE(running<ClassicChooseScene>(), nullptr);
        }
        EXPECT_EQ(stackScreens().size(), 1u);
    }
}

// Home stops the story and asks; no leaves it stopped for good.
TEST_F(AnimationSceneTest, HomeThenNoLeavesTheStoryStopped)
{
    start(false);
    runTo(21.3f);
    ASSERT_EQ(phone()->bubbles.size(), 2u);
    ui::Button* home = bar()->homeButton;
    clearSounds();
    tapButton(home);
    EXPECT_FALSE(audio()->callsOf(AudioCall::Op::StopAllEffects).empty());
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), 2);
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(504, 360));
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to start over with a new food?");
    EXPECT_TRUE(home->isEnabled());

    answerDialog(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(home->isEnabled());
    elapsed = 0;
    runTo(30.0f);
    EXPECT_EQ(phone()->bubbles.size(), 2u);
    EXPECT_TRUE(choosers().empty());
    EXPECT_FALSE(seen());
    // The home button still works.
    tapButton(home);
    EXPECT_NE(openDialog(), nullptr);
}

// Home and yes: the screen leaves the back-key dispatcher, the decorations
// and remembered effects are reset, and the home screen replaces the stack.
// The screen leaving the stage removes itself from the dispatcher once more,
// which is harmless.
TEST_F(AnimationSceneTest, HomeThenYesStartsOver)
{
    DecorateManager* decorations = DecorateManager::getInstance();
    Node* holder = Node::create();
    holder->addChild(decorations);
    decorations->addChild(Node::create());
    holder->retain();

    AnimationScene* screen = start(false);
    runTo(3.0f);
    // The voices so far become the remembered effects of a screen.
    AudioHelp::getInstance()->registerEffectScene("story");
    ASSERT_FALSE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    tapButton(bar()->homeButton);
    answerDialog(true);
    EXPECT_FALSE(KeypadDispatchCenter::getInstance()->hasDelegate(screen));
    EXPECT_EQ(decorations->getParent(), nullptr);
    EXPECT_EQ(decorations->getChildrenCount(), 0u);
    EXPECT_TRUE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    holder->release();

    settle();
    stepFrames(2);
    HomeScene* home = running<HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(stackScreens().size(), 1u);
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegates(), std::vector<Ref*>{home});
    // The home screen's back key is its own again.
    backKey();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Are you sure you want to quit the game?");
}

// A pack tapped, then the back key and yes before the chooser reports: the
// child asked for home, and the chooser's late report, which the leaving
// story still runs during its fade, switches nothing.
TEST_F(AnimationSceneTest, AChoiceReportedAfterLeavingSwitchesNothing)
{
    start(true);
    runTo(1.5f);
    tapButton(bar()->nextButton);
    ASSERT_EQ(choosers().size(), 1u);
    runTo(3.5f);
    LockItem* caramel = choosers()[0]->getPackItems().at(1);
    const Vec2 centre = caramel->convertToWorldSpace(Vec2::ZERO);
    tap(centre.x, centre.y);
    ASSERT_EQ(countEffect("sound/basic/select.mp3"), 1);
    runFor(0.5f);
    backKey();
    ASSERT_NE(openDialog(), nullptr);
    clearLog();
    answerDialog(true);
    runFor(3.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(stackScreens().size(), 1u);
    EXPECT_EQ(countLogged("SceneManager: replace asked for by a screen that is no longer running; ignored"), 1);
}

TEST_F(AnimationSceneTest, BackKeyAsksToLeave)
{
    start(false);
    runTo(1.0f);
    backKey();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Are you sure you want to leave this page?");
}

}  // namespace
