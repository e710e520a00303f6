/*
 * Runs the pack-choosing overlay on top of a small owner screen and checks what a player would see
 * and hear at given moments. The fixture builds the owner, starts its scene and keeps a clock in
 * seconds since entry, which the tests move forward with runTo and tapPack. The owner's callback
 * notes the chosen pack together with packIndex at that moment and then switches screens, so a
 * choice can be followed from the tap to the next screen. Timed events are checked shortly before
 * and shortly after they are due, so the times here must move with the overlay's own.
 */
#include "Scenes/Start/ChoosePackageLayer.h"

#include <string>
#include <vector>

#include "Depends/Utils/GameDataManager.h"
#include "ExtensionScene.h"
#include "SceneManager.h"
#include "ScreenFactory.h"
#include "../../ScreenTest.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Unit/LockItem.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using kiln::Node;
using kiln::Sprite;
using kiln::Vec2;

namespace {

// A screen that owns a chooser the way every owner does, with a node under
// it in the content layer that counts the touches it hears.
class ChooserOwner : public ExtensionScene {
public:
    static kiln::Scene* scene() { return ScreenFactory::scene<ChooserOwner>(); }
    static ChooserOwner* create() { return ScreenFactory::create<ChooserOwner>(); }

    bool init() override
    {
        if (!ExtensionScene::init())
            return false;
        Node* under = Node::create();
        addChildToContentLayer(under);
        kiln::EventListenerTouchOneByOne* listener = kiln::EventListenerTouchOneByOne::create();
        // Counts when the touch begins, so a touch is noticed here even if its end never arrives.
        listener->onTouchBegan = [this](kiln::Touch*, kiln::Event*) {
            ++touchesBeneath;
            return true;
        };
        under->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);

        chooser = ChoosePackageLayer::create();
        addChildToUILayer(chooser);
        // Set after the layer is added, so this value is the one that stays, whatever order the
        // adding gave it.
        chooser->setLocalZOrder(1000);
        // Both lists grow in the same call, so entry n of each belongs to the same choice.
        // packIndex is copied before the switch, because building the next screen could change it.
        chooser->packCallback = [this](int pack) {
            calls.push_back(pack);
            packIndexAtCall.push_back(GameDataManager::getInstance()->packIndex);
            if (pack == 0)
                SceneManager::replaceTheScene<ClassicChooseScene>(true, -1);
            else
                SceneManager::replaceTheScene<CaramelMeltSugarScene>(true, -1);
        };
        return true;
    }

    ChoosePackageLayer* chooser = nullptr;
    int touchesBeneath = 0;
    std::vector<int> calls;
    std::vector<int> packIndexAtCall;
};

// look is 0 for the plain picture and 1 for the chosen one: packPicture(1, 0) gives
// content/choose/make1_0.png.
std::string packPicture(int index, int look)
{
    return "content/choose/make" + std::to_string(index) + "_" + std::to_string(look) + ".png";
}

// Compares texture pointers, not file names, so it relies on the cache handing back the same
// texture object for a path it has already loaded.
bool shows(const LockItem* item, const std::string& picture)
{
    return item->getContentSprite()->getTexture() == kiln::TextureCache::getInstance()->addImage(picture);
}

// Looks at direct children only; an emitter deeper inside the item would not count.
bool sparkles(const LockItem* item)
{
    for (Node* child : item->getChildren())
        if (dynamic_cast<kiln::ParticleSystem*>(child))
            return true;
    return false;
}

}  // namespace

// The owner screen running; the clock starts when it enters.
class ChoosePackageLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        kiln::Scene* scene = ChooserOwner::scene();
        ASSERT_NE(scene, nullptr);
        // The cast is unchecked, so the owner has to be the scene's first child. If the assertion
        // above fails, SetUp ends there and the test body is not run.
        owner = static_cast<ChooserOwner*>(scene->getChildren().front());
        runScene(scene);
    }

    // Takes a time since entry, not a duration: after runTo(0.85) a runTo(1.0) runs 0.15 s. Times
    // must not go backwards, or the difference turns negative.
    void runTo(float t)
    {
        runFor(t - _now);
        _now = t;
    }
    // Taps the pack's centre where it is now; the tap takes two frames.
    void tapPack(int index)
    {
        // Worked out anew for each tap, because the packs move with the board while it falls.
        const Vec2 centre = pack(index)->convertToWorldSpace(Vec2::ZERO);
        tap(centre.x, centre.y);
        // Keeps the clock in step with the two frames the tap has run; without it the next runTo
        // would run about 0.033 s too far.
        _now += 2.0f / 60.0f;
    }
    float now() const { return _now; }
    void expectChoice(int chosen);

    ChoosePackageLayer* chooser() const { return owner->chooser; }
    LockItem* pack(int index) const { return chooser()->getPackItems().at(index); }
    Node* board() const { return pack(0)->getParent(); }

    ChooserOwner* owner = nullptr;

private:
    float _now = 0;
};

TEST_F(ChoosePackageLayerTest, BoardHoldsBothPacksAndTheVoiceStartsAtOnce)
{
    EXPECT_EQ(chooser()->getLocalZOrder(), 1000);
    ASSERT_EQ(chooser()->getPackItems().size(), 2u);
    const Vec2 places[] = {Vec2(180, 200), Vec2(460, 200)};
    for (int i = 0; i < 2; ++i) {
        // The tag is the number the callback later receives, so it has to match the pack's index.
        EXPECT_EQ(pack(i)->getTag(), i);
        EXPECT_EQ(pack(i)->getPosition(), places[i]);
        EXPECT_TRUE(shows(pack(i), "content/choose/make" + std::to_string(i) + "_0.png"));
        // The board picture holds the whole pack, centred on its place.
        const kiln::Size half = pack(i)->getContentSprite()->getContentSize() / 2;
        const kiln::Size boardSize = board()->getContentSize();
        EXPECT_GE(places[i].x - half.width, 0);
        EXPECT_GE(places[i].y - half.height, 0);
        EXPECT_LE(places[i].x + half.width, boardSize.width);
        EXPECT_LE(places[i].y + half.height, boardSize.height);
    }
    // The whole list is compared, so any second sound at the start would fail as well.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/vo_choose_page.mp3"});
}

TEST_F(ChoosePackageLayerTest, EntranceSwitchesPacksOnAndLandsTheBoard)
{
    struct Step {
        float t;
        bool pack0On;
        bool pack1On;
        bool sparkle;
        bool blocked;
        float boardY;  // < 0: still falling, between the two heights
        int secondVoice;
    };
    // Neighbouring rows enclose an event: pack 0 turns on between 0.45 and 0.55, the board lands
    // and input opens between 1.45 and 1.55, and the second voice comes between 2.45 and 2.55.
    const Step steps[] = {
        {0.45f, false, false, false, true, 1600, 0},
        {0.55f, true, false, false, true, -1, 0},
        {0.85f, true, true, true, true, -1, 0},
        {1.45f, true, true, true, true, -1, 0},
        {1.55f, true, true, true, false, 600, 0},
        {2.45f, true, true, true, false, 600, 0},
        {2.55f, true, true, true, false, 600, 1},
    };
    for (const Step& step : steps) {
        runTo(step.t);
        EXPECT_EQ(pack(0)->getItemTouchEnable(), step.pack0On) << step.t;
        EXPECT_EQ(pack(1)->getItemTouchEnable(), step.pack1On) << step.t;
        EXPECT_FALSE(sparkles(pack(0))) << step.t;
        EXPECT_EQ(sparkles(pack(1)), step.sparkle) << step.t;
        EXPECT_EQ(chooser()->isInputBlocked(), step.blocked) << step.t;
        EXPECT_FLOAT_EQ(board()->getPositionX(), 320) << step.t;
        // During the fall only the start height, 1600, is ruled out, so the shape of the movement
        // can change without new numbers here.
        if (step.boardY >= 0)
            EXPECT_NEAR(board()->getPositionY(), step.boardY, 0.01f) << step.t;
        else
            EXPECT_NE(board()->getPositionY(), 1600) << step.t;
        EXPECT_EQ(countEffect("sound/vo_choose_page1.mp3"), step.secondVoice) << step.t;
    }
}

// Pack 0 is touchable from 0.5 s but the board is still falling: the tap is
// dropped, not kept for later.
TEST_F(ChoosePackageLayerTest, TapWhileTheBoardFallsDoesNothing)
{
    runTo(1.0f);
    clearSounds();
    tapPack(0);
    // A tap kept until the landing at about 1.5 s would have played its sound and reached the
    // callback well before 4 s.
    runTo(4.0f);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 0);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 0);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_TRUE(shows(pack(0), "content/choose/make0_0.png"));
    EXPECT_FALSE(chooser()->isInputBlocked());
}

// For each pack: the tap stores packIndex at once, the picture turns to the
// chosen one after the 0.58 s wobble, the callback gets the tag 1.58 s after
// the tap with packIndex already set, and the owner opens the line.
void ChoosePackageLayerTest::expectChoice(int chosen)
{
    const int other = 1 - chosen;
    // Starts from the other pack, so the value checked after the tap can only have been written by
    // the tap.
    GameDataManager::getInstance()->packIndex = other;
    runTo(2.0f);
    clearSounds();
    tapPack(chosen);
    const float tapped = now();
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, chosen);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    EXPECT_TRUE(chooser()->isInputBlocked());

    // 0.5 and 0.62 lie on either side of the wobble's end at 0.58, so the picture must change
    // between them and not at the tap.
    runTo(tapped + 0.5f);
    EXPECT_TRUE(shows(pack(chosen), packPicture(chosen, 0)));
    runTo(tapped + 0.62f);
    EXPECT_TRUE(shows(pack(chosen), packPicture(chosen, 1)));
    EXPECT_FLOAT_EQ(pack(chosen)->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(pack(chosen)->getScaleY(), 1.0f);
    // The other pack is left as it was.
    EXPECT_TRUE(shows(pack(other), packPicture(other, 0)));
    EXPECT_FLOAT_EQ(pack(other)->getScaleX(), 1.0f);

    // 1.54 and 1.62 enclose the callback at 1.58 in the same way.
    runTo(tapped + 1.54f);
    EXPECT_TRUE(owner->calls.empty());
    runTo(tapped + 1.62f);
    // A failure here leaves only this helper; the calling test still goes on to its own checks.
    ASSERT_EQ(owner->calls, std::vector<int>{chosen});
    EXPECT_EQ(owner->packIndexAtCall, std::vector<int>{chosen});
    // Lets the screen change finish, so that the caller can ask which screen is running. The owner
    // is not read after this point.
    settle(3.0f);
}

TEST_F(ChoosePackageLayerTest, ClassicChoiceOpensTheFlavourChoice)
{
    expectChoice(0);
    EXPECT_NE(running<ClassicChooseScene>(), nullptr);
}

TEST_F(ChoosePackageLayerTest, CaramelChoiceOpensTheMeltingScreenAsCaramel)
{
    expectChoice(1);
    EXPECT_NE(running<CaramelMeltSugarScene>(), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
}

TEST_F(ChoosePackageLayerTest, OnlyTheFirstTapCounts)
{
    runTo(2.0f);
    clearSounds();
    tapPack(1);
    tapPack(0);
    tapPack(1);
    // The taps end at about 2.03, 2.07 and 2.1 s, so even the last would have called back by 3.7
    // s. Running to 4.1 s shows that the later two were dropped, not delayed.
    runTo(now() + 2.0f);
    EXPECT_EQ(owner->calls, std::vector<int>{1});
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 1);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    EXPECT_TRUE(shows(pack(0), "content/choose/make0_0.png"));
}

// The overlay is modal: nothing beneath hears a touch, on a pack or beside it.
TEST_F(ChoosePackageLayerTest, EveryTouchIsSwallowed)
{
    runTo(2.0f);
    // Neither point chooses a pack: input stays open afterwards, which a choice would have
    // blocked.
    tap(320, 100);
    tap(20, 900);
    EXPECT_EQ(owner->touchesBeneath, 0);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_FALSE(chooser()->isInputBlocked());
    tapPack(0);
    EXPECT_EQ(owner->touchesBeneath, 0);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 0);
    EXPECT_TRUE(chooser()->isInputBlocked());
}

// Without a callback the choice still stores the pack and shows it chosen;
// the overlay then stays, ignoring taps.
TEST_F(ChoosePackageLayerTest, WithoutCallbackTheChoiceIsOnlyStored)
{
    // Cleared before the tap, so the owner never switches screens and the overlay can still be
    // examined afterwards.
    chooser()->packCallback = nullptr;
    runTo(2.0f);
    tapPack(1);
    runTo(now() + 2.0f);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 1);
    EXPECT_TRUE(shows(pack(1), "content/choose/make1_1.png"));
    tapPack(0);
    runTo(now() + 2.0f);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 1);
    EXPECT_EQ(chooser()->getParent(), owner->getUILayer());
}
