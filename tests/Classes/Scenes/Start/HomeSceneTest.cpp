// The home screen as a player sees it: the title show on its timeline, the
// start, rate and privacy buttons, the cross-promotion button, the quit
// question, and what the screen tells analytics and the memory manager.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Analytics.h"
#include "Depends/Utils/MemoryManager.h"
#include "Depends/Utils/AudioHelp.h"
#include "Dialog.h"
#include "GameUILayoutLayer.h"
#include "RateUsManager.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/HomeScene.h"
#include "Scenes/Start/PrivacyPage.h"
#include "StartScreenTest.h"
#include "VKXMoreGameButton.h"
#include "VKXMoreGameManager.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Random.h"
#include "kiln/label/Label.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UrlOpener.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Adds the home screen's own lookups and a clock to the shared start-screen fixture. The lookups
// search the running scene on each call, so they follow a screen change, while a pointer a test
// has kept does not.
class HomeSceneTest : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        // The manager is a singleton, so a callback set earlier in the same process could
        // otherwise still be there.
        RateUsManager::getInstance()->rateCallback = nullptr;
    }

    // May be called again within one test to get a fresh home screen. It does not reset elapsed,
    // so a test that goes on using runTo has to set that to 0 itself.
    HomeScene* start()
    {
        runScene(HomeScene::scene());
        return running<HomeScene>();
    }
    Sprite* logo() const { return findSprite(home()->getUILayer(), "content/start/logo.png"); }
    Armature* character() const { return findArmature(home()->getContentLayer()); }
    HomeScene* home() const { return running<HomeScene>(); }
    GameUILayoutLayer* bar() const { return home()->getUILayoutLayer(); }
    // Runs up to `seconds` after the screen entered the stage.
    void runTo(float seconds)
    {
        // Only the difference is run. Time spent in taps or runFor is not added to elapsed, so the
        // tests use runTo before they tap, or after setting the clock back.
        runFor(seconds - elapsed);
        elapsed = seconds;
    }
    // Plays from a copy of the asset folder in which `path` is missing, or
    // holds `text`.
    void usePack(const std::string& path, bool present, const std::string& text)
    {
        namespace fs = std::filesystem;
        const std::string pack = writablePath() + "pack/";
        // A pack left by an earlier call has to go first: this kind of copy fails on files that
        // already exist.
        fs::remove_all(pack);
        fs::copy(assetRoot(), pack, fs::copy_options::recursive);
        fs::remove(pack + path);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the new asset root is used.
        if (present)
            std::ofstream(pack + path, std::ios::binary) << text;
        FileUtils::getInstance()->setAssetRoot(pack);
    }
    // Reading through rdbuf leaves the input stream's own state alone, so good() still tells
    // whether the file could be opened. An empty file counts as a failure too.
    static bool readFile(const std::string& path, std::string& text)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        text = out.str();
        return in.good() && !text.empty();
    }
    // Recognises the prompt by its z-order among the scene's direct children, so no other child
    // there may use the same value.
    bool rateShown() const
    {
        for (Node* child : director()->getRunningScene()->getChildren())
            if (child->getLocalZOrder() == RateUsManager::kZOrder)
                return true;
        return false;
    }

    // Seconds since the current home screen entered, as far as runTo has moved it.
    float elapsed = 0;
};

// The tolerance applies to each axis separately. Half a unit absorbs the rounding of a finished
// movement without hiding a wrong place.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 0.5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(HomeSceneTest, BuildsTheScreen)
{
    HomeScene* screen = start();
    ASSERT_NE(screen, nullptr);
    Sprite* background = findSprite(screen->getBackgroundLayer(), "content/start/start.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPosition(), Vec2(320, 480));
    Sprite* grass = findSprite(screen->getUILayer(), "content/start/grass.png");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->getPosition(), Vec2(320, 20));

    ASSERT_NE(screen->moreGameButton, nullptr);
    EXPECT_FALSE(screen->moreGameButton->getFlag());
    EXPECT_EQ(screen->moreGameButton->getParent(), screen->getUILayer());
    // 70 from the right edge and 150 from the bottom edge to its near sides.
    Rect box = screen->moreGameButton->getBoundingBox();
    EXPECT_NEAR(640 - box.getMaxX(), 70, 0.5f);
    EXPECT_NEAR(box.getMinY(), 150, 0.5f);
    // The manager records what it was asked to show, so the tap's effect can be read without any
    // page opening.
    tapNode(screen->moreGameButton);
    EXPECT_EQ(VKXMoreGameManager::getInstance()->getShows(), std::vector<int>{2});

    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_home.mp3");
}

// The title show: the character walks in and settles, the voices, the stars,
// the buttons and the logo's drop, each at its time.
TEST_F(HomeSceneTest, TitleShowTimeline)
{
    start();
    // Both pointers are kept for the whole test, which is possible because this screen is never
    // replaced here.
    Armature* figure = character();
    Sprite* title = logo();
    ASSERT_TRUE(figure && title);
    // The screen logs this line when it has to do without the character, so none may appear in the
    // normal case.
    EXPECT_EQ(countLogged("the title show runs without it"), 0);
    ArmatureAnimation* animation = figure->getAnimation();

    // Waiting off the screen on the right; the logo above it, small.
    expectNear(figure->getPosition(), Vec2(640 + 480, 300));
    EXPECT_EQ(animation->getCurrentMovementID(), "");
    EXPECT_FALSE(title->isVisible());
    EXPECT_FLOAT_EQ(title->getScale(), 0.2f);
    expectNear(title->getPosition(), Vec2(320, 1750));
    // The buttons do not exist yet; they are made during the show, so code that uses them early
    // has to expect null.
    EXPECT_EQ(bar()->startButton, nullptr);

    runTo(1.05f);
    // The movement has been chosen but is held still on one frame while the figure moves in.
    EXPECT_EQ(animation->getCurrentMovementID(), "6");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 291);
    EXPECT_FALSE(animation->isPlaying());

    runTo(2.0f);
    // Halfway from 1120 to 480 is 800. A steady walk over two seconds covers about 640 / 120 = 5.3
    // units a frame, so a tolerance of 6 allows for being one frame off.
    EXPECT_NEAR(figure->getPositionX(), 800, 6);

    runTo(2.95f);
    EXPECT_EQ(countEffect("sound/vo_bake_wise.mp3"), 0);
    runTo(3.05f);
    expectNear(figure->getPosition(), Vec2(480, 300));
    EXPECT_TRUE(animation->isPlaying());
    // A low index shows that the movement was started from its beginning and did not go on from
    // the held frame 291.
    EXPECT_LT(animation->getCurrentFrameIndex(), 10);
    EXPECT_EQ(countEffect("sound/vo_bake_wise.mp3"), 1);
    EXPECT_TRUE(findParticles(home()->getContentLayer()).empty());

    // Stars and buttons are due at 3.5 s: none of the stars was there at 3.05, all three are there
    // now.
    runTo(3.55f);
    std::vector<ParticleSystem*> stars = findParticles(home()->getContentLayer());
    ASSERT_EQ(stars.size(), 3u);
    for (size_t n = 0; n < stars.size(); ++n) {
        EXPECT_EQ(stars[n]->getLocalZOrder(), 5);
        EXPECT_EQ(stars[n]->getPosition(), Vec2(420, 300));
        ASSERT_NE(stars[n]->getTexture(), nullptr);
    }
    ASSERT_NE(bar()->startButton, nullptr);
    ASSERT_NE(bar()->rateButton, nullptr);
    ASSERT_NE(bar()->privacyButton, nullptr);
    // Start comes up from below and takes taps once it has arrived (5.2 s).
    EXPECT_FALSE(bar()->startButton->isEnabled());

    // The logo's appearance and the second voice belong together at 5.0 s, so both are checked on
    // either side of it.
    runTo(4.95f);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(countEffect("sound/vo_so_many_yummy_cookies.mp3"), 0);
    runTo(5.05f);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(countEffect("sound/vo_so_many_yummy_cookies.mp3"), 1);
    EXPECT_FALSE(bar()->startButton->isEnabled());
    // With the check at 5.25 this encloses the start button's arrival at 5.2 s; the button has
    // existed since 3.5 s but must not take taps on its way up.
    runTo(5.15f);
    EXPECT_FALSE(bar()->startButton->isEnabled());
    runTo(5.25f);
    EXPECT_TRUE(bar()->startButton->isEnabled());

    // The drop from 1750 to 750 has just ended, with the scale grown from 0.2 to about 1. The
    // wobble follows at once, hence the small tolerance.
    runTo(6.02f);
    expectNear(title->getPosition(), Vec2(320, 750));
    EXPECT_NEAR(title->getScaleX(), 1.0f, 0.02f);

    runTo(6.55f);
    EXPECT_TRUE(animation->isPlaying());
    // By now the wobble has left the logo at 0.99 by 1.0, and the character has stopped at its
    // final frame.
    runTo(6.62f);
    EXPECT_FLOAT_EQ(title->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);
    EXPECT_EQ(animation->getCurrentMovementID(), "6");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 305);
    EXPECT_FALSE(animation->isPlaying());
    // Well after the show the frame is unchanged, so the movement neither loops nor runs on.
    runTo(8.0f);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 305);
}

// Without a usable character the title show keeps its timeline: the voices,
// the stars, the buttons and the logo come when they would have, and start
// leads on to the story.
TEST_F(HomeSceneTest, TheTitleShowRunsWithoutTheCharacter)
{
    std::string real;
    // Read before any pack is in use, since the second case needs the first half of the genuine
    // file.
    ASSERT_TRUE(readFile(assetRoot() + "model1/model1.ExportJson", real));
    struct Case {
        const char* what;
        bool present;
        std::string text;
    };
    // Three ways to fail: no file, JSON that breaks off in the middle, and valid JSON that holds
    // no armature.
    const Case cases[] = {
        {"missing", false, ""},
        {"cut short", true, real.substr(0, real.size() / 2)},
        {"not an armature", true, "{\"sheets\": []}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before start(), because the screen loads the character while it is being
        // built.
        usePack("model1/model1.ExportJson", c.present, c.text);
        clearSounds();
        clearLog();
        // Without this the second round would begin at 6.62 and the first runTo(2.95) would ask
        // for a negative time.
        elapsed = 0;
        start();
        EXPECT_EQ(character(), nullptr);
        // Exactly one line for each screen, which is why the log is cleared in every round.
        EXPECT_EQ(countLogged("the title show runs without it"), 1);
        Sprite* title = logo();
        ASSERT_NE(title, nullptr);

        runTo(2.95f);
        EXPECT_EQ(countEffect("sound/vo_bake_wise.mp3"), 0);
        runTo(3.05f);
        EXPECT_EQ(countEffect("sound/vo_bake_wise.mp3"), 1);
        // Stars and buttons must still wait for 3.5 s, although there is no character movement to
        // time them by.
        runTo(3.45f);
        EXPECT_TRUE(findParticles(home()->getContentLayer()).empty());
        EXPECT_EQ(bar()->startButton, nullptr);
        runTo(3.55f);
        EXPECT_EQ(findParticles(home()->getContentLayer()).size(), 3u);
        ASSERT_NE(bar()->startButton, nullptr);
        ASSERT_NE(bar()->rateButton, nullptr);
        ASSERT_NE(bar()->privacyButton, nullptr);

        runTo(4.95f);
        EXPECT_FALSE(title->isVisible());
        runTo(5.05f);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(countEffect("sound/vo_so_many_yummy_cookies.mp3"), 1);
        EXPECT_FALSE(bar()->startButton->isEnabled());
        runTo(5.25f);
        EXPECT_TRUE(bar()->startButton->isEnabled());
        // The button is at its resting place, so the tap below goes to where a player would see
        // it.
        expectNear(bar()->startButton->getPosition(), Vec2(320, 300));
        EXPECT_TRUE(bar()->rateButton->isEnabled());
        runTo(6.62f);
        expectNear(title->getPosition(), Vec2(320, 750));
        EXPECT_FLOAT_EQ(title->getScaleX(), 0.99f);
        EXPECT_FLOAT_EQ(title->getScaleY(), 1.0f);

        tapNode(bar()->startButton);
        // The tap only starts the change of screens; the story is the running screen once this has
        // finished.
        settle();
        EXPECT_NE(running<AnimationScene>(), nullptr) << "start leads on";
    }
}

// Coming home drops whatever cookie was decorated before.
TEST_F(HomeSceneTest, BuildingTheScreenResetsTheDecorations)
{
    DecorateManager* decorations = DecorateManager::getInstance();
    Node* holder = Node::create();
    // The holder is in no scene, so the test keeps its own reference while the screen is built and
    // gives it back at the end.
    holder->retain();
    holder->addChild(decorations);
    decorations->addChild(Node::create());
    // create() alone is enough: the reset belongs to building the screen, not to its entry on the
    // stage.
    ASSERT_NE(HomeScene::create(), nullptr);
    EXPECT_EQ(decorations->getParent(), nullptr);
    EXPECT_EQ(decorations->getChildrenCount(), 0u);
    EXPECT_FALSE(decorations->finishedEat());
    holder->release();
}

TEST_F(HomeSceneTest, RegistersItsFilesUnderItsTypeName)
{
    // The memory manager outlives a single test and may already hold entries for this key, so the
    // test compares with the count before. The key is looked up with count() first because at()
    // throws when it is missing.
    const size_t armaturesBefore = MemoryManager::getInstance()->getArmaturePaths().count("9HomeScene")
                                       ? MemoryManager::getInstance()->getArmaturePaths().at("9HomeScene").size()
                                       : 0;
    start();
    // The form GCC and Clang give a type's name: its length, then the name, and HomeScene has 9
    // letters.
    EXPECT_STREQ(HomeScene::memoryKey(), "9HomeScene");
    const auto& armatures = MemoryManager::getInstance()->getArmaturePaths().at("9HomeScene");
    const auto& textures = MemoryManager::getInstance()->getTexturePaths().at("9HomeScene");
    ASSERT_EQ(armatures.size(), armaturesBefore + 1);
    EXPECT_EQ(armatures.back(), "model1/model1.ExportJson");
    ASSERT_GE(textures.size(), 2u);
    // New paths are added at the end, so only the last two entries belong to this screen.
    EXPECT_EQ(std::vector<std::string>(textures.end() - 2, textures.end()),
              (std::vector<std::string>{"model1/model10.png", "model1/model11.png"}));
    EXPECT_TRUE(ArmatureDataManager::getInstance()->isArmatureFileInfoLoaded("model1/model1.ExportJson"));
}

TEST_F(HomeSceneTest, AnalyticsOnEveryEntry)
{
    start();
    EXPECT_EQ(Analytics::getScreenEvents(), std::vector<std::string>{"food0.0_bakewise_home"});
    // Replaces the screen with one of the same type, so a second event shows that each entry is
    // reported and not just the first.
    SceneManager::replaceTheScene<HomeScene>(true, -1);
    settle();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(Analytics::getScreenEvents(),
              (std::vector<std::string>{"food0.0_bakewise_home", "food0.0_bakewise_home"}));
    // The whole title show again.
    elapsed = 0;
    // The new screen's logo is hidden again. settle() has already used part of the new show, so
    // 5.1 s more is sure to pass the logo's moment at 5.0 s.
    EXPECT_FALSE(logo()->isVisible());
    runTo(5.1f);
    EXPECT_TRUE(logo()->isVisible());
}

// Start plays its sound and fades to the intro story; the story's character
// survives the home screen's release of the files both screens use.
TEST_F(HomeSceneTest, StartOpensTheIntroStory)
{
    start();
    // Just after the start button begins to take taps at 5.2 s; an earlier tap would do nothing.
    runTo(5.3f);
    ui::Button* startButton = bar()->startButton;
    ASSERT_TRUE(startButton->isEnabled());
    clearSounds();
    tapNode(startButton);
    EXPECT_EQ(countEffect("sound/basic/start.mp3"), 1);
    // The change of screens is under way as soon as the tap is handled.
    EXPECT_NE(director()->getRunningTransition(), nullptr);
    // The button takes taps again after 0.3 s, but no touch reaches a
    // screen while the fade runs: one switch only.
    runFor(0.5f);
    // By now the button itself would accept a tap again, so the unchanged sound count below shows
    // that the fade holds it back.
    tapNode(startButton);
    EXPECT_EQ(countEffect("sound/basic/start.mp3"), 1);
    settle();
    stepFrames(2);
    AnimationScene* story = running<AnimationScene>();
    ASSERT_NE(story, nullptr);
    // One screen on the stack means that home was replaced and not left waiting under the story.
    EXPECT_EQ(stackScreens().size(), 1u);
    Armature* figure = findArmature(story->getContentLayer());
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->getBone("table"), nullptr);
    // One part of the figure stands for the shared pictures: if home's release had taken them
    // away, this sprite would have lost its texture.
    Sprite* table = dynamic_cast<Sprite*>(figure->getBone("table")->getDisplayRenderNode());
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->getTexture(), nullptr);
    runFor(1.0f);
    EXPECT_EQ(figure->getAnimation()->getCurrentMovementID(), "2");
}

// A tap disables the button for 0.3 s: a second tap meanwhile reaches
// nothing. The privacy button shows it, since it opens no overlay.
TEST_F(HomeSceneTest, ButtonRestsForAThirdOfASecond)
{
    start();
    runTo(5.3f);
    ui::Button* privacy = bar()->privacyButton;
    tapNode(privacy);
    EXPECT_FALSE(privacy->isEnabled());
    // Four frames are about 0.07 s, well inside the 0.3 s rest.
    stepFrames(4);
    tapNode(privacy);
    EXPECT_EQ(UrlOpener::recordedUrls().size(), 1u);
    // Together with the frames already run since the first tap this is more than 0.3 s, so the
    // button must be back.
    runFor(0.3f);
    EXPECT_TRUE(privacy->isEnabled());
    tapNode(privacy);
    EXPECT_EQ(UrlOpener::recordedUrls().size(), 2u);
}

// The privacy button opens the address set for the program, or the default.
TEST_F(HomeSceneTest, PrivacyOpensTheConfiguredAddress)
{
    struct Case {
        const char* stored;
        const char* opened;
    };
    const Case cases[] = {
        {nullptr, "https://example.com/bakewise/privacy"},
        {"https://example.org/our-privacy", "https://example.org/our-privacy"},
        {"", "https://example.com/bakewise/privacy"},
    };
    EXPECT_STREQ(PrivacyPage::kDefaultUrl, "https://example.com/bakewise/privacy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        UrlOpener::clearRecorded();
        // The setting is stored outside the screen, so the case without an address has to delete
        // it and not just leave it unset.
        if (c.stored)
            UserDefault::getInstance()->setStringForKey("privacy_url", c.stored);
        else
            UserDefault::getInstance()->deleteValueForKey("privacy_url");
        elapsed = 0;
        start();
        runTo(5.3f);
        tapNode(bar()->privacyButton);
        EXPECT_EQ(UrlOpener::recordedUrls(), std::vector<std::string>{c.opened});
        // Privacy must not bring up the rate prompt, whose button appears at the same moment.
        EXPECT_FALSE(rateShown());
    }
    // An address of another kind is refused by the opener; nothing opens.
    UserDefault::getInstance()->setStringForKey("privacy_url", "file:///etc/passwd");
    UrlOpener::clearRecorded();
    elapsed = 0;
    start();
    runTo(5.3f);
    tapNode(bar()->privacyButton);
    EXPECT_TRUE(UrlOpener::recordedUrls().empty());
}

TEST_F(HomeSceneTest, RateShowsTheRatePrompt)
{
    start();
    runTo(5.3f);
    // Checked before the tap, so that the prompt found afterwards can only come from the button.
    EXPECT_FALSE(rateShown());
    tapNode(bar()->rateButton);
    EXPECT_TRUE(rateShown());
    // The prompt only asks; no page is opened by the tap itself.
    EXPECT_TRUE(UrlOpener::recordedUrls().empty());
    EXPECT_NE(home(), nullptr);
}

// The back key asks whether to quit; back again closes the question; no
// leaves the screen as it was; yes ends the session and then the app.
TEST_F(HomeSceneTest, QuitQuestion)
{
    start();
    runTo(2.0f);
    backKey();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDialogType(), 2);
    EXPECT_EQ(dialog->getLocalZOrder(), 9999);
    EXPECT_EQ(dialog->getPosition(), director()->getVisibleOrigin());
    ASSERT_NE(dialog->getDialogPanel(), nullptr);
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(481, 537));
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to quit the game?");

    backKey();
    EXPECT_EQ(openDialog(), nullptr);
    // Two more frames make sure that the key press which closed the question does not bring it up
    // again.
    stepFrames(2);
    EXPECT_EQ(openDialog(), nullptr);

    backKey();
    answerDialog(false);
    EXPECT_EQ(openDialog(), nullptr);
    // Counted here as well, so the single session end expected further down can only come from the
    // answer yes.
    EXPECT_EQ(Analytics::getEndSessionCount(), 0);
    EXPECT_FALSE(director()->isEndRequested());
    EXPECT_NE(home(), nullptr);

    // The session is ended while the app still runs, before the end is asked.
    backKey();
    // Gets one entry for each time the session end is logged, holding whether the app had already
    // been asked to end by then.
    std::vector<bool> endAskedAtSessionEnd;
    // The sink refers to local variables, so it has to be put back before they go out of scope. It
    // hands each line on to the previous sink, so the rest of the logging goes on as usual.
    LogSink previous = setLogSink([&](const std::string& line) {
        if (line == "Analytics: end of session")
            endAskedAtSessionEnd.push_back(director()->isEndRequested());
        previous(line);
    });
    answerDialog(true);
    setLogSink(previous);
    // A single false says two things: the session ended once, and at that moment the app had not
    // yet been asked to end.
    EXPECT_EQ(endAskedAtSessionEnd, std::vector<bool>{false});
    EXPECT_EQ(Analytics::getEndSessionCount(), 1);
    EXPECT_TRUE(director()->isEndRequested());
}

TEST_F(HomeSceneTest, PermissionAnswersAreLogged)
{
    struct Case {
        int code;
        bool granted;
        const char* line;
    };
    // The code is looked at before the answer. Code 1 has a separate line for yes and no; another
    // code, such as 7, has one wording with the answer printed as 1 or 0. The text is compared
    // letter by letter, spaces included.
    const Case cases[] = {
        {1, true, "-------->anroid runtime permisson was granted,requestcode = 1"},
        {1, false, "-------->anroid runtime permisson was not  granted,requestcode = 1"},
        {7, true, "-------->anroid runtime permisson was not granted ,1,requestcode = 7"},
        {7, false, "-------->anroid runtime permisson was not granted ,0,requestcode = 7"},
    };
    HomeScene* screen = start();
    for (const Case& c : cases) {
        clearLog();
        screen->onPermissionGrantedResult(c.code, c.granted);
        // Comparing the whole list also fails if a call logs more than one such line.
        EXPECT_EQ(loggedStartingWith("-------->"), std::vector<std::string>{c.line});
    }
}

// The two members no screen calls still work as described.
TEST_F(HomeSceneTest, UncalledMembers)
{
    HomeScene* screen = start();
    // Called directly, since no button leads here; its visible effect is the next button.
    screen->_onStart();
    ASSERT_NE(bar()->nextButton, nullptr);
    EXPECT_TRUE(bar()->nextButton->isVisible());

    // The first seeding is only for learning the two numbers that follow. Seeding again with the
    // same value makes _showParticle draw the same two, so its random place can be predicted.
    seedRandom(7);
    uint32_t r1 = kiln::random::arc4random();
    uint32_t r2 = kiln::random::arc4random();
    seedRandom(7);
    // Stars from the title show may be in the same layer, so the test looks for one more than
    // before.
    const size_t before = findParticles(screen->getContentLayer()).size();
    screen->_showParticle();
    std::vector<ParticleSystem*> particles = findParticles(screen->getContentLayer());
    ASSERT_EQ(particles.size(), before + 1);
    ParticleSystem* power = particles.back();
    EXPECT_EQ(power->getLocalZOrder(), 5);
    // The second draw sets x and the first sets y. Remainders of 4 for r2 and 3 for r1 would give
    // (100 + 200, 20 + 90) = (300, 110); over all draws x runs from 100 to 1050 and y from 20 to
    // 590.
    EXPECT_EQ(power->getPosition(), Vec2(100.0f + 50.0f * (r2 % 20), 20.0f + 30.0f * (r1 % 20)));
}

}  // namespace
