// Adding the eight ingredients to the classic bowl: the fly-in in two
// batches, the pours, failed drops, one pour at a time, and the snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ClassicMixTest.h"
#include "Depends/Extension/DragNode.h"
#include "GameDefine.h"
#include "GuideLayer.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "Unit/MixPoint.h"
#include "kiln/base/RefPtr.h"
#include "kiln/base/Trace.h"
#include "kiln/image/Image.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/classic/make1/";

// A node without a child named "shadow" counts as not shown. A false result alone therefore does
// not prove that a shadow was hidden; the checks that expect true show that it exists.
bool shadowShown(const DragNode* node)
{
    const Node* shadow = node->getChildByName("shadow");
    return shadow && shadow->isVisible();
}

}  // namespace

TEST_F(ClassicMixTest, TheBowlRollsInAndEachBatchTakesTouchesAllTogether)
{
    startScreen(0);
    EXPECT_EQ(audio()->musicFile(), "sound/music_make.mp3");
    // The bowl is not merely out of sight before 0.5 s: getBowl() returns null until then, so
    // nothing may use it earlier.
    runTo(0.45f);
    EXPECT_EQ(screen->getBowl(), nullptr);
    runTo(0.55f);
    ASSERT_NE(screen->getBowl(), nullptr);
    EXPECT_EQ(countEffect("sound/vo_add_ingredients.mp3"), 1);
    // The fly-in sound comes with each ingredient's delay after 0.5 s.
    const float heardAt[] = {1.0f, 1.5f, 2.0f, 2.5f};
    // The count must be n shortly before each moment and n + 1 shortly after, so a missing, early
    // or doubled sound fails at the ingredient it belongs to.
    for (int n = 0; n < 4; ++n) {
        runTo(heardAt[n] - 0.03f);
        EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), n) << heardAt[n];
        runTo(heardAt[n] + 0.03f);
        EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), n + 1) << heardAt[n];
        // This pass ends at 1.53 s, the first stop after the bowl should have arrived.
        if (n == 1) {
            EXPECT_NEAR(screen->getBowl()->getPositionX(), 210, 0.01f) << "rolled in by 1.5 s";
            EXPECT_EQ(screen->getMixPoint()->getPosition(), Vec2(200, 160));
        }
    }
    // -3600 degrees is ten whole turns, so the bowl stands upright although its rotation does not
    // go back to 0.
    EXPECT_FLOAT_EQ(screen->getBowl()->getRotation(), -3600.0f);

    // The fly-in sound comes with each ingredient's delay.
    const Vec2 places[] = {Vec2(200, 750), Vec2(485, 760), Vec2(530, 535), Vec2(540, 360)};
    // The expected action points, by ingredient number like the places above.
    const Vec2 points[] = {Vec2(8, 234), Vec2(19, 298), Vec2(56, 170), Vec2(8, 103)};
    // The two stops bracket one shared moment. The last ingredient is heard at 2.5 s, yet even the
    // first, heard at 1.0 s, must still refuse touches at 3.1 s.
    runTo(3.1f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(screen->getIngredientNode(i)->getTouchEnabled()) << "untouchable until the whole batch is in";
    runTo(3.2f);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        DragNode* node = screen->getIngredientNode(i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getPosition(), places[i]);
        // The original position must equal the landing place, because a drop that misses the bowl
        // is expected to bring the ingredient back there.
        EXPECT_EQ(node->getOrgPosition(), places[i]);
        EXPECT_EQ(node->getActionPoint(), points[i]);
        EXPECT_EQ(node->getTag(), i);
        EXPECT_EQ(node->getLocalZOrder(), i);
        EXPECT_EQ(node->getName(), "ingredient");
        // The user data is an untyped pointer, from which dynamic_cast cannot start, so it is
        // first cast to ContainerNode. The comparison then demands a KettleNode for ingredient 0
        // and something else for the other three.
        EXPECT_EQ(dynamic_cast<KettleNode*>(static_cast<ContainerNode*>(node->getUserData())) != nullptr, i == 0);
        EXPECT_TRUE(node->getTouchEnabled());
    }
    // The second batch does not exist yet, as opposed to being hidden or untouchable.
    EXPECT_EQ(screen->getIngredientNode(4), nullptr);
    EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr);
    runTo(3.55f);
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr) << "the first hint";

    // Batch 2 at the fourth count, touchable 2.65 s later.
    for (int i = 0; i < 4; ++i) {
        // A running pour keeps the others untouchable, so each drop has to wait for its ingredient
        // to be free again.
        ASSERT_TRUE(waitTouchable(i));
        dropOnBowl(i);
    }
    // Ingredient 3 is counted 5.0 s after its drop, so the limit of 6 s leaves a second to spare.
    ASSERT_TRUE(runUntil([this]() { return screen->getAddedCount() == 4; }, 6.0f));
    // The times of the second batch depend on when the pours were made, so they are measured from
    // this count and not from the start of the screen.
    const float fourth = now();
    ASSERT_NE(screen->getIngredientNode(4), nullptr);
    const Vec2 batch2[] = {Vec2(230, 770), Vec2(500, 760), Vec2(520, 518), Vec2(518, 318)};
    runTo(fourth + 2.6f);
    for (int i = 4; i < 8; ++i)
        EXPECT_FALSE(screen->getIngredientNode(i)->getTouchEnabled()) << i;
    runTo(fourth + 2.7f);
    for (int i = 4; i < 8; ++i) {
        EXPECT_EQ(screen->getIngredientNode(i)->getPosition(), batch2[i - 4]) << i;
        EXPECT_TRUE(screen->getIngredientNode(i)->getTouchEnabled()) << i;
    }
    EXPECT_EQ(screen->getIngredientNode(5)->getActionPoint(), Vec2(64, 284)) << "vanilla's";
}

// One row per ingredient: the sound 1.0 s after the drop (the egg's crack at
// 2.0 s), the particles, the bowl picture and its fade, and the moments of
// _ingredientOut (heard as "ingredients_out.mp3") and of the count (the
// container leaves the table). Every flavour pours its own row.
TEST_F(ClassicMixTest, EachIngredientPoursWithItsRowsSoundParticleAndPicture)
{
    // What one ingredient is expected to do. All times are seconds after its drop, and where `out`
    // is set, `count` follows one second later.
    struct Row {
        const char* sound;
        float soundAt;
        // The names under which the particle systems are found; empty for the egg, which has none.
        std::vector<std::string> particles;  // children of the container
        const char* picture;
        // Where the picture sits within the batter node.
        Vec2 offset;
        float fadeDelay;
        float out;  // 0: none
        float count;
    };
    // Ingredient 5 is the one row that depends on the food type. Kind 0 pours one particle and is
    // out at 4.5 s; kinds 1 to 4 share a sound, use three particles and are out at 3.0 s,
    // differing only in their pictures.
    auto flavourRow = [](int kind) {
        static const char* const pictures[] = {"bowl_vanilla.png", "bowl_chocolate.png", "bowl_mint.png",
                                               "bowl_strawberry.png", "bowl_chocolate_chips.png"};
        if (kind == 0)
            return Row{"drop_vanilla.mp3", 1.0f, {"particle"}, pictures[0], Vec2(-50, -50), 2.0f, 4.5f, 5.5f};
        return Row{"add_buter.mp3", 1.0f, {"particle0", "particle1", "particle2"}, pictures[kind], Vec2::ZERO,
                   2.0f, 3.0f, 4.0f};
    };
    // The particles' pictures of the flavours 1 to 4.
    const std::vector<std::vector<std::string>> flavourTextures = {
        {},
        {"bowl_chocolate1.png", "bowl_chocolate2.png", "bowl_chocolate3.png"},
        {"bowl_mint1.png", "bowl_mint2.png", "bowl_mint3.png"},
        {"bowl_strawberry1.png", "bowl_strawberry2.png", "bowl_strawberry1.png"},
        {"bowl_chocolate_chips1.png", "bowl_chocolate_chips2.png", "bowl_chocolate_chips1.png"},
    };

    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE("foodType " + std::to_string(kind));
        // Every flavour gets a new screen and an empty sound list, so the total of seven at the
        // end of the round belongs to this flavour alone.
        director()->reset();
        clearSounds();
        startScreen(kind);
        const Row rows[8] = {
            {"add_water.mp3", 1.0f, {"particle"}, "bowl_water.png", Vec2::ZERO, 2.0f, 4.0f, 5.0f},
            {"add_powder.mp3", 1.0f, {"particle"}, "bowl_flour.png", Vec2::ZERO, 2.0f, 4.0f, 5.0f},
            {"add_salt.mp3", 1.0f, {"particle"}, "bowl_salt.png", Vec2(-50, -30), 2.0f, 4.5f, 5.5f},
            {"add_powder.mp3", 1.0f, {"particle"}, "bowl_sugar.png", Vec2(50, 0), 2.0f, 4.0f, 5.0f},
            {"add_powder.mp3", 1.0f, {"particle"}, "bowl_brown_sugar.png", Vec2(40, 40), 2.0f, 4.0f, 5.0f},
            flavourRow(kind),
            {"add_buter.mp3", 1.0f, {"particle"}, "bowl_butter.png", Vec2::ZERO, 2.0f, 3.5f, 4.5f},
            {"crack_egg.mp3", 2.0f, {}, "bowl_egg3.png", Vec2(30, -60), 4.0f, 0, 4.5f},
        };
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("ingredient " + std::to_string(i));
            const Row& row = rows[i];
            ASSERT_TRUE(waitTouchable(i));
            // Held: the count removes and frees it.
            const RefPtr<DragNode> held(screen->getIngredientNode(i));
            DragNode* node = held.get();
            // Some sounds serve several rows, so the checks look for one more than before the
            // drop. "add_powder.mp3" belongs to ingredients 1, 3 and 4: at the brown sugar it has
            // been heard twice already and must go from 2 to 3.
            const int soundsBefore = countEffect(std::string("sound/") + row.sound);
            const int outsBefore = countEffect("sound/ingredients_out.mp3");
            dropOnBowl(i);
            const float drop = now();
            EXPECT_TRUE(screen->isPouring());

            // The picture is already in the batter at the drop, fully transparent, so it can be
            // found now and watched while it fades in.
            Sprite* picture = childShowing(screen->getBatterNode(), kFolder + row.picture);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getPosition(), row.offset);
            EXPECT_EQ(picture->getLocalZOrder(), 5);
            EXPECT_EQ(picture->getOpacity(), 0);

            // What must hold at which moment after the drop, run in time order.
            std::vector<std::pair<float, std::function<void()>>> checks;
            const std::string sound = std::string("sound/") + row.sound;
            // The checks refer to locals of this pass, such as `sound`, `row` and `picture`, by
            // reference. They must run before the pass ends, as the loop at its bottom does; the
            // counts taken before the drop are copied in.
            checks.push_back(
                {row.soundAt - 0.05f, [&, soundsBefore]() { EXPECT_EQ(countEffect(sound), soundsBefore); }});
            checks.push_back({row.soundAt + 0.05f, [&, soundsBefore]() {
                                  EXPECT_EQ(countEffect(sound), soundsBefore + 1);
                                  // For the egg the list is empty and this loop does nothing.
                                  for (size_t p = 0; p < row.particles.size(); ++p) {
                                      auto* particle =
                                          dynamic_cast<ParticleSystem*>(node->getChildByName(row.particles[p]));
                                      // In a lambda a failed ASSERT leaves only this check; the
                                      // later checks of the same ingredient still run.
                                      ASSERT_NE(particle, nullptr) << row.particles[p];
                                      EXPECT_FLOAT_EQ(particle->getRotation(), 90);
                                      EXPECT_EQ(particle->getLocalZOrder(), 20);
                                      // Pictures are compared only where they set a particle
                                      // apart: the three of flavours 1 to 4 here, and the brown
                                      // sugar below.
                                      if (i == 5 && kind > 0) {
                                          EXPECT_EQ(particle->getTexture(), TextureCache::getInstance()->addImage(
                                                                                kFolder + flavourTextures[kind][p]));
                                      } else if (i == 4) {
                                          EXPECT_EQ(particle->getTexture(), TextureCache::getInstance()->addImage(
                                                                                kFolder + "brown_sugar_particle.png"));
                                      }
                                  }
                                  if (i == 4) {
                                      EXPECT_TRUE(shows(node->getDragSprite(), kFolder + "brown_sugar2.png"));
                                      EXPECT_FALSE(node->getChildByName("front")->isVisible()) << "the lid is off";
                                  }
                              }});
            if (i == 0 || i == 3) {
                // The spiral starts on the +x side of its centre, wherever
                // the tipped container was.
                const Vec2 centre = screen->getBowl()->getPosition() + (i == 0 ? Vec2(90, 150) : Vec2(80, 150));
                // Within the 0.04 s between these two checks x goes from less than 25 right of the
                // centre to more than 40 right of it, so the container has to jump there; a slow
                // glide would fail one of them.
                checks.push_back(
                    {row.soundAt - 0.02f, [&, centre]() { EXPECT_LT(node->getPositionX(), centre.x + 25); }});
                checks.push_back({row.soundAt + 0.02f, [&, centre]() {
                                      EXPECT_GT(node->getPositionX(), centre.x + 40);
                                      EXPECT_NEAR(node->getPositionY(), centre.y, 10);
                                  }});
            }
            // The fade takes one second from fadeDelay: a delay of 2.0 s gives full opacity at 3.0
            // s. The egg's ends at 5.0 s, after its count at 4.5 s, so the picture goes on fading
            // when the container has gone.
            checks.push_back({row.fadeDelay + 0.95f, [&]() { EXPECT_LT(picture->getOpacity(), 255); }});
            checks.push_back({row.fadeDelay + 1.05f, [&]() { EXPECT_EQ(picture->getOpacity(), 255); }});
            // The egg must stay out of this branch: it makes no such sound, and front() on its
            // empty particle list would be undefined.
            if (row.out > 0) {
                checks.push_back({row.out - 0.05f, [&, outsBefore]() {
                                      EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), outsBefore);
                                      EXPECT_TRUE(screen->isPouring());
                                      EXPECT_EQ(node->getChildByName(row.particles.front()), nullptr)
                                          << "stopped before";
                                      // The brown sugar's picture changes twice: to
                                      // "brown_sugar2.png" for the pour and back to
                                      // "brown_sugar1.png" before it leaves.
                                      if (i == 4) {
                                          EXPECT_TRUE(shows(node->getDragSprite(), kFolder + "brown_sugar1.png"));
                                      }
                                  }});
                checks.push_back({row.out + 0.05f, [&, outsBefore]() {
                                      EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), outsBefore + 1);
                                      // The table is free from this moment on, a second before the
                                      // ingredient is counted and removed.
                                      EXPECT_FALSE(screen->isPouring()) << "the others are free again";
                                  }});
            }
            const int added = screen->getAddedCount();
            checks.push_back({row.count - 0.05f, [&, added]() {
                                  EXPECT_NE(node->getParent(), nullptr);
                                  EXPECT_EQ(screen->getAddedCount(), added);
                              }});
            checks.push_back({row.count + 0.05f, [&, added]() {
                                  EXPECT_EQ(screen->getAddedCount(), added + 1);
                                  EXPECT_EQ(node->getParent(), nullptr) << "counted and gone";
                                  // For the egg this is the one check that its pour has ended,
                                  // since it skips the branch above.
                                  EXPECT_FALSE(screen->isPouring());
                              }});
            // The checks are added by subject, not by time: the water's spiral check for 0.98 s
            // comes after the sound check for 1.05 s, and time cannot run back. Stable sorting
            // keeps the order of adding for equal times.
            std::stable_sort(checks.begin(), checks.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [at, check] : checks) {
                runTo(drop + at);
                check();
            }
        }
        EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 7) << "the egg makes none";
        EXPECT_TRUE(screen->getIngredients().empty());
    }
}

// A drop beside the bowl flies back to its place and its own z-order, its
// shadow shows again, and it takes touches once home. The drop tests the
// node's place: a picture overlapping the bowl is not enough.
TEST_F(ClassicMixTest, ADropBesideTheBowlFliesBackWithItsShadow)
{
    startScreen(1);
    ASSERT_TRUE(waitTouchable(2));
    DragNode* salt = screen->getIngredientNode(2);

    // A click lifts it and hides its shadow until a later drag ends.
    tap(worldOf(salt).x, worldOf(salt).y);
    EXPECT_EQ(salt->getLocalZOrder(), 20);
    EXPECT_FALSE(shadowShown(salt));
    // Longer than a flight home takes, so a click alone evidently does not send the ingredient
    // back.
    runFor(1.5f);
    EXPECT_EQ(salt->getLocalZOrder(), 20);
    EXPECT_FALSE(shadowShown(salt));

    const Rect box = screen->getBowl()->getBoundingBox();
    // Five units beyond the right edge: the salt's place is outside the bowl's box while its
    // picture may still reach into it.
    dragIngredientTo(2, Vec2(box.getMaxX() + 5, box.getMidY()));
    EXPECT_FALSE(screen->isPouring());
    EXPECT_FALSE(salt->getTouchEnabled());
    // The flight home is over after about a second. Until then the salt refuses touches, as
    // checked above, so it cannot be caught on the way.
    runFor(1.05f);
    EXPECT_EQ(salt->getPosition(), Vec2(530, 535));
    // 2 is the salt's own number, which is also its z-order on the table; 20 was for the time it
    // was lifted.
    EXPECT_EQ(salt->getLocalZOrder(), 2);
    EXPECT_TRUE(shadowShown(salt));
    EXPECT_TRUE(salt->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/add_salt.mp3"), 0);
}

// Only one pour at a time. An ingredient caught in its flight is not taken
// at all; one that comes home while another pours stays untouchable until
// that pour frees the table.
TEST_F(ClassicMixTest, NoSecondPourStartsWhileOneRuns)
{
    startScreen(2);
    // The water was heard at 1.0 s and is still on its way to its place at 1.3 s.
    runTo(1.3f);
    DragNode* water = screen->getIngredientNode(0);
    ASSERT_NE(water, nullptr);
    const Vec2 inFlight = worldOf(water);
    // The distance from the water to the bowl is added to the starting point, so the drag would
    // end in a pour if the water were taken. A shorter drag would prove nothing.
    drag(inFlight, inFlight + (screen->getBowl()->getPosition() - water->getPosition()));
    // By now the whole first batch takes touches, which the drops below need.
    runTo(3.3f);
    EXPECT_EQ(water->getPosition(), Vec2(200, 750)) << "landed where it belongs";
    EXPECT_FALSE(screen->isPouring());
    EXPECT_EQ(countEffect("sound/add_water.mp3"), 0);

    // The flour misses and flies home while the salt pours.
    DragNode* flour = screen->getIngredientNode(1);
    const Rect box = screen->getBowl()->getBoundingBox();
    dragIngredientTo(1, Vec2(box.getMaxX() + 40, box.getMinY() + 40));
    // The salt is dropped while the flour is still flying back, so the flour arrives in the middle
    // of the pour.
    dropOnBowl(2);
    const float saltDrop = now();
    // Long enough for the flour's flight. In the test before, coming home and taking touches again
    // fell together because nothing was pouring; here only the first may have happened.
    runTo(saltDrop + 1.2f);
    EXPECT_EQ(flour->getPosition(), Vec2(485, 760)) << "home";
    EXPECT_TRUE(shadowShown(flour));
    EXPECT_FALSE(flour->getTouchEnabled()) << "the salt still pours";
    EXPECT_FALSE(water->getTouchEnabled());

    // Trying it anyway pours nothing.
    dropOnBowl(1);
    // The salt frees the table at 4.5 s, between this stop and the next. Until then the flour's
    // own sound must not be heard at all, although it was dropped on the bowl.
    runTo(saltDrop + 4.4f);
    EXPECT_EQ(countEffect("sound/add_powder.mp3"), 0);
    EXPECT_FALSE(flour->getTouchEnabled());
    runTo(saltDrop + 4.55f);
    EXPECT_TRUE(flour->getTouchEnabled()) << "the salt's unfreeze frees it";
    EXPECT_TRUE(water->getTouchEnabled());
}

// The eighth count saves the bowl's contents once, at the bowl's size, on
// a transparent ground without the bowl itself. The egg poured last is
// half faded in then.
TEST_F(ClassicMixTest, TheEighthCountSavesTheMixtureOnce)
{
    int written = 0;
    // Counts the trace's file events for "mixture.png". The empty defaults let events without
    // these fields pass by uncounted. The listener writes to a local variable, so it has to be
    // removed before that variable goes.
    const int listener = Trace::getInstance()->addListener([&written](const nlohmann::json& event) {
        if (event.value("ev", "") == "file" && event.value("path", "") == "mixture.png")
            ++written;
    });
    startScreen(3);
    // -1 stands for "not saved yet", a value no opacity can have.
    int eggOpacityAtSave = -1;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(waitTouchable(i));
        dropOnBowl(i);
    }
    Sprite* egg = childShowing(screen->getBatterNode(), kFolder + "bowl_egg3.png");
    ASSERT_NE(egg, nullptr);
    ASSERT_TRUE(runUntil(
        [&]() {
            // Read inside the condition, because the fade goes on: the value has to be taken the
            // first time the condition is tested after the file was written.
            if (written > 0 && eggOpacityAtSave < 0)
                eggOpacityAtSave = egg->getOpacity();
            return screen->getAddedCount() == 8;
        },
        6.0f));
    stepFrames(1);
    // Time for a second save to show up, should there be one, before the listener goes.
    runFor(2.0f);
    Trace::getInstance()->removeListener(listener);
    EXPECT_EQ(written, 1);
    // The egg fades in from 4.0 s to 5.0 s after its drop and is counted at 4.5 s, so half of 255
    // is expected. One frame changes about 4.25, which makes the tolerance of 8 just under two
    // frames.
    EXPECT_NEAR(eggOpacityAtSave, 128, 8);

    // Made with new, so the test owns a reference and gives it up with release() at the end.
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(writablePath() + "mixture.png"));
    EXPECT_EQ(image->getWidth(), 400);
    EXPECT_EQ(image->getHeight(), 320);
    // The corners lie outside every bowl picture, and so do two points that
    // the bowl's own picture covers: the bowl is not in it.
    for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 319}, {399, 319}, {100, 10}, {100, 309}})
        EXPECT_EQ(image->pixelAt(x, y)[3], 0) << x << "," << y;
    // The middle of the 400 by 320 picture, where the poured ingredients must cover the ground
    // completely.
    EXPECT_EQ(image->pixelAt(200, 160)[3], 255);
    image->release();
}
