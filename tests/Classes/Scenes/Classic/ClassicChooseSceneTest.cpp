// The flavour choice: five cookies grow in, the first tap stores the kind
// and the mixing screen follows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Analytics.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Unit/LockItem.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/classic/choose/";

// Each test starts with a running screen and counts time in frames at 60 per second. `screen` is a
// plain pointer into the scene, so a test that resets the director or changes scenes must fetch it
// again before using it.
class ClassicChooseSceneTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Cleared before the scene is built, because the first test expects exactly one screen
        // event for this entry.
        Analytics::clearRecord();
        Scene* scene = ClassicChooseScene::scene();
        ASSERT_NE(scene, nullptr);
        // The cast is unchecked: it relies on the screen being the first child of the scene that
        // wraps it.
        screen = static_cast<ClassicChooseScene*>(scene->getChildren().front());
        runScene(scene);
        // Taken after runScene(), so now() is 0 here and frames spent on the way in do not count.
        _entry = director()->getTotalFrames();
    }
    void TearDown() override
    {
        Analytics::clearRecord();
        ScreenTest::TearDown();
    }

    float now() const { return static_cast<float>(director()->getTotalFrames() - _entry) / 60.0f; }
    // The target is a time since entry, not a duration: frames already used, by a tap for
    // instance, are subtracted. 2.05 s means frame 123 however the test got there. A target
    // already passed steps nothing. lround keeps a product slightly below a whole number from
    // losing a frame.
    void runTo(float t)
    {
        const int frames =
            static_cast<int>(std::lround(t * 60.0f)) - static_cast<int>(director()->getTotalFrames() - _entry);
        if (frames > 0)
            stepFrames(frames);
    }
    LockItem* item(int i) const { return screen->getItems().at(i).get(); }
    // An item's position is in its parent's coordinates, so the parent converts it. Converting
    // through the item would mix in its own place and scale.
    void tapItem(int i)
    {
        const Vec2 at = item(i)->getParent()->convertToWorldSpace(item(i)->getPosition());
        tap(at.x, at.y);
    }
    // Counts direct children only; a particle system deeper in the tree is not seen.
    static int particles(const Node* node)
    {
        int n = 0;
        for (Node* child : node->getChildren())
            n += dynamic_cast<ParticleSystem*>(child) ? 1 : 0;
        return n;
    }

    ClassicChooseScene* screen = nullptr;

private:
    uint64_t _entry = 0;
};

TEST_F(ClassicChooseSceneTest, CookiesOnTheirPlatesGrowInAndTakeTapsAfter208Seconds)
{
    const Vec2 places[] = {Vec2(130, 690), Vec2(468, 690), Vec2(130, 335), Vec2(468, 335), Vec2(299, 513)};
    ASSERT_EQ(screen->getItems().size(), 5u);
    // These checks must stay ahead of the first runTo(), since the scale of 0.3 and the closed
    // touch hold only at the start of the entrance.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(item(i)->getTag(), i);
        EXPECT_EQ(item(i)->getPosition(), places[i]);
        EXPECT_FLOAT_EQ(item(i)->getScale(), 0.3f);
        EXPECT_FALSE(item(i)->getItemTouchEnable());
        EXPECT_EQ(item(i)->getContentSprite()->getTexture(),
                  TextureCache::getInstance()->addImage(kFolder + "cookie" + std::to_string(i) + ".png"));
        // The plate lies under the cookie, centred on it.
        Sprite* plate = nullptr;
        for (Node* child : item(i)->getChildren())
            if (child->getLocalZOrder() == -10)
                plate = dynamic_cast<Sprite*>(child);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getTexture(),
                  TextureCache::getInstance()->addImage(kFolder + "plate" + std::to_string(i) + ".png"));
        EXPECT_EQ(plate->getPosition(), Vec2::ZERO);
    }
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/vo_choose_flavor.mp3"});
    EXPECT_EQ(Analytics::getScreenEvents(), std::vector<std::string>{"food0.0_bakewise_classiccookie"});

    // The opening moment is bracketed: at 2.05 s (frame 123) touches are still off, at 2.1 s
    // (frame 126) they are on.
    runTo(2.05f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(item(i)->getItemTouchEnable()) << i;
        EXPECT_EQ(particles(item(i)), 0) << i;
    }
    runTo(2.1f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(item(i)->getItemTouchEnable());
        // Only items 2 to 4 sparkle.
        EXPECT_EQ(particles(item(i)), i >= 2 ? 1 : 0);
        // The axes are checked apart because they differ at this frame, 0.99 across and 1.0
        // upwards.
        EXPECT_NEAR(item(i)->getScaleX(), 0.99f, 1e-4f);
        EXPECT_NEAR(item(i)->getScaleY(), 1.0f, 1e-4f);
    }
}

TEST_F(ClassicChooseSceneTest, ATapBeforeTheEntranceEndsDoesNothing)
{
    runTo(1.9f);
    clearSounds();
    tapItem(1);
    // Running on past the opening shows that the early tap is not kept and acted on later.
    runTo(2.2f);
    // The stored kind is 4 without any choice, and item 1 was tapped, so an accepted tap would
    // show as 1.
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 4);
    EXPECT_FALSE(screen->isChosen());
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 0);
}

// For every item: the kind is stored at the tap, the others slide away
// sideways, the stars come 2.58 s and the mixing screen 4.58 s after it.
TEST_F(ClassicChooseSceneTest, TheFirstTapChoosesAndTheMixingScreenFollows)
{
    for (int chosen = 0; chosen < 5; ++chosen) {
        SCOPED_TRACE(chosen);
        // The first round uses the screen from SetUp(). Later rounds build their own but leave
        // _entry as it was, so this loop measures with runFor() and sinceTap() instead of runTo().
        if (chosen > 0) {
            director()->reset();
            Scene* scene = ClassicChooseScene::scene();
            screen = static_cast<ClassicChooseScene*>(scene->getChildren().front());
            runScene(scene);
        }
        // 9 is no item's number, so the check after the tap proves a write in every round, also
        // for a kind left by the round before.
        GameDataManager::getInstance()->foodType = 9;
        runFor(2.2f);
        clearSounds();
        tapItem(chosen);
        const uint64_t tapped = director()->getTotalFrames();
        auto sinceTap = [this, tapped]() { return static_cast<float>(director()->getTotalFrames() - tapped) / 60.0f; };
        // Steps only what is left up to t: from 1.1 s to 2.55 s that is frame 66 to 153, so 87
        // frames. Unlike runTo() it has no guard for a time already passed, so the targets must
        // rise.
        auto runSinceTap = [&](float t) { stepFrames(static_cast<int>(std::lround((t - sinceTap()) * 60.0f))); };

        EXPECT_EQ(GameDataManager::getInstance()->foodType, chosen);
        EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
        EXPECT_EQ(audio()->musicFile(), "sound/music_home.mp3");

        runSinceTap(1.1f);
        for (int i = 0; i < 5; ++i) {
            if (i == chosen)
                continue;
            // Item 4 sits left of the middle and leaves to the left.
            const bool left = i == 0 || i == 2 || i == 4;
            const float x = item(i)->getPositionX();
            EXPECT_TRUE(left ? x < 0 : x > visibleSize.width) << i << " at " << x;
        }
        runSinceTap(2.55f);
        EXPECT_EQ(countEffect("sound/all_star.mp3"), 0);
        runSinceTap(2.6f);
        EXPECT_EQ(countEffect("sound/all_star.mp3"), 1);
        EXPECT_EQ(item(chosen)->getPosition(), Vec2(visibleSize.width / 2, visibleSize.height / 2));
        // The sparkle of items 2 to 4 is still there and is counted along with the win particle,
        // which makes two; items 0 and 1 have the win particle alone.
        EXPECT_EQ(particles(item(chosen)), chosen >= 2 ? 2 : 1) << "the win particle";

        runSinceTap(4.55f);
        EXPECT_EQ(running<ClassicMixScene>(), nullptr);
        runSinceTap(4.62f);
        EXPECT_NE(running<ClassicMixScene>(), nullptr);
    }
}

// Items do not swallow: one tap can reach two overlapping pictures, and
// only the first report counts. Later taps change nothing either.
TEST_F(ClassicChooseSceneTest, OnlyTheFirstAcceptedTapCounts)
{
    // Laid exactly over item 4, so that a single tap hits both pictures.
    item(2)->setPosition(item(4)->getPosition());
    runTo(2.2f);
    clearSounds();
    tapItem(4);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    // Which of the two reports first is left open. What matters is that one sound was played and
    // that the kind stays the same from here on.
    const int chosen = GameDataManager::getInstance()->foodType;
    EXPECT_TRUE(chosen == 2 || chosen == 4) << chosen;

    runTo(2.8f);
    tapItem(chosen);
    tapItem(1);
    runTo(4.0f);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, chosen);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 0);
    // The stars are due 2.58 s after the accepted tap, at about 4.8 s. Had a tap at 2.8 s
    // restarted the wait, they would come at about 5.4 s and be missing here.
    runTo(5.0f);
    EXPECT_EQ(countEffect("sound/all_star.mp3"), 1);
}

TEST_F(ClassicChooseSceneTest, EveryEntrySendsTheScreenEvent)
{
    SceneManager::replaceTheScene<ClassicChooseScene>(false, -1);
    // The first event stems from SetUp(), the second from this replacement once it has taken
    // effect.
    stepFrames(2);
    EXPECT_EQ(Analytics::getScreenEvents(),
              (std::vector<std::string>{"food0.0_bakewise_classiccookie", "food0.0_bakewise_classiccookie"}));
}

// The next food starts here from the eat screen, pushed over the decorating
// screen: the line works again and again, with the older screen still on
// the stack, and keeps nothing of the food before.
TEST_F(ClassicChooseSceneTest, TheNextFoodChoosesAfreshOverOlderScreens)
{
    for (int food = 0; food < 2; ++food) {
        SCOPED_TRACE(food);
        SceneManager::replaceTheScene<DecorateScene>(false, -1);
        stepFrames(1);
        SceneManager::pushTheScene<ShareScene>(0);
        settle();
        SceneManager::replaceTheScene<ClassicChooseScene>(true, -1);
        settle();
        // Each round replaces the top screen, pushes one and replaces that. Round 0 ends with
        // decorating and choosing, 2 screens; round 1 replaces the mixing screen and ends with 3.
        ASSERT_EQ(stackScreens().size(), 2u + food) << "older screens stay below";
        screen = running<ClassicChooseScene>();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->isChosen());
        runFor(1.2f);
        // The rounds use different kinds, so a value left over from the first food would be
        // noticed in the second.
        const int kind = food == 0 ? 3 : 1;
        tapItem(kind);
        EXPECT_EQ(GameDataManager::getInstance()->foodType, kind);
        // Just past the 4.58 s between the tap and the mixing screen.
        runFor(4.7f);
        ClassicMixScene* mix = running<ClassicMixScene>();
        ASSERT_NE(mix, nullptr);
        runFor(3.3f);
        ASSERT_NE(mix->getIngredientNode(0), nullptr);
        EXPECT_TRUE(mix->getIngredientNode(0)->getTouchEnabled()) << "the mixing screen runs";
    }
}

}  // namespace
