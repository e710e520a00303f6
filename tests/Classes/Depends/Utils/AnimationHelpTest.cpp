// Frame animations from numbered pictures: counting up or down, stopping at
// the first missing picture, putting the earlier picture back, and refusing
// names that would not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/AnimationHelp.h"
#include "kiln/image/Image.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Animation.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrame.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const char* kFinish = "content/make/common/animation/donhua_";

class AnimationHelpTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        runScene(scene);
        // Pictures P1 to P4 and P6 (no P5), picture n being n * 10 wide.
        prefix = writablePath() + "p";
        // The width carries the picture's number, which lets numbers() tell from a frame alone
        // which picture it came from. Leaving out 5 makes the gap that the tests run into.
        for (int n : {1, 2, 3, 4, 6}) {
            // Width times height 4 times 4 bytes a pixel: picture 3 is 30 x 4 and takes 480 bytes.
            std::vector<uint8_t> rgba(n * 10 * 4 * 4, 255);
            Image image;
            ASSERT_TRUE(image.initWithRawData(rgba.data(), n * 10, 4));
            ASSERT_TRUE(image.saveToPNG(prefix + std::to_string(n) + ".png"));
        }
    }

    // The number of each frame, read back from its width.
    static std::vector<int> numbers(const std::vector<SpriteFrame*>& frames)
    {
        std::vector<int> out;
        for (SpriteFrame* f : frames)
            out.push_back(static_cast<int>(f->getRect().size.width) / 10);
        return out;
    }

    Scene* scene = nullptr;
    std::string prefix;
};

// A `from` greater than `to` counts down; `frames` lists the picture numbers expected, in playing
// order.
struct RunCase {
    const char* name;
    int from;
    int to;
    std::vector<int> frames;
};

TEST_F(AnimationHelpTest, NumbersRunUpOrDownAndStopAtTheFirstMissingPicture)
{
    // Names may have 49 characters at most. A prefix of up to 39 plus "1.png" makes 44, so a long
    // writable path cannot be what empties the lists below.
    ASSERT_LT(prefix.size(), 40u) << "the test's own pictures need short names";
    // A missing picture ends the run instead of being skipped. From 1 to 8 the run stops after 4
    // although 6 exists, and from 5 to 6 it gives nothing because the first picture is already
    // missing.
    const RunCase cases[] = {
        {"1 to 8 with 5 missing", 1, 8, {1, 2, 3, 4}},
        {"4 down to 2", 4, 2, {4, 3, 2}},
        {"3 to 3", 3, 3, {3}},
        {"6 down to 1, 5 missing", 6, 1, {6}},
        {"a missing first picture", 5, 6, {}},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(numbers(AnimationHelp::getAnimFrames(prefix, c.from, c.to, true)), c.frames) << c.name;

    // The same run as an action: 4 frames of 0.25 s, twice.
    Animate* animate = AnimationHelp::createAnimate(prefix, 1, 8, false, true, 0.25f, 2);
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 4u);
    // One pass is 4 * 0.25 = 1 s, and the last argument asks for two. The missing pictures 5 to 8
    // add no time.
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    // No such pictures as ".jpg".
    EXPECT_TRUE(AnimationHelp::getAnimFrames(prefix, 1, 4, false).empty());
}

TEST_F(AnimationHelpTest, TheFinishAnimationPutsTheEarlierPictureBackWhenAsked)
{
    const std::string earlier = "content/common/button/btn_home.png";
    for (bool restore : {true, false}) {
        Sprite* sprite = Sprite::create(earlier);
        scene->addChild(sprite);
        Animate* animate = AnimationHelp::createAnimate(kFinish, 1, 8, restore, true, 0.2f, 1);
        ASSERT_EQ(animate->getAnimation()->getFrames().size(), 8u);
        sprite->runAction(animate);
        // At 0.2 s a frame the fifth picture shows from 0.8 to 1.0 s, so 0.9 s falls in the middle
        // of it.
        runFor(0.9f);
        // Textures are compared by pointer. This works because the cache gives back the same
        // texture for a path it already holds.
        EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->addImage(kFinish + std::string("5.png")));
        // This makes 1.9 s in all, past the 8 * 0.2 = 1.6 s of the run, so what shows now is what
        // the animation left behind.
        runFor(1.0f);
        const std::string shown = restore ? earlier : kFinish + std::string("8.png");
        EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->addImage(shown)) << restore;
        sprite->removeFromParent();
    }
}

TEST_F(AnimationHelpTest, AnAnimationOfNoFramesRunsAndChangesNothing)
{
    Sprite* sprite = Sprite::create(kFinish + std::string("1.png"));
    Texture2D* before = sprite->getTexture();
    scene->addChild(sprite);
    // Picture 5 does not exist, so the run is empty. Restoring is asked for as well, to show that
    // it does no harm when no frame was ever shown.
    Animate* animate = AnimationHelp::createAnimate(prefix, 5, 9, true, true, 0.2f, 1);
    ASSERT_NE(animate, nullptr);
    sprite->runAction(animate);
    stepFrames(3);
    EXPECT_EQ(sprite->getTexture(), before);
    // An animation without frames still has to finish; otherwise it would stay on the sprite as a
    // running action.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationHelpTest, ANameThatWouldPass49CharactersIsRefused)
{
    // Extra slashes lengthen the prefix without changing the files meant:
    // "content/make/common/animation/donhua_1.png" is 42 characters.
    const std::string fits = "content/make/common/animation" + std::string(8, '/') + "donhua_";
    // The folder has 29 characters and "donhua_" 7. With 8 slashes and "1.png" the name is 29 + 8
    // + 7 + 5 = 49, the longest accepted; the ninth slash makes it 50.
    const std::string tooLong = "content/make/common/animation" + std::string(9, '/') + "donhua_";
    ASSERT_EQ((fits + "1.png").size(), 49u);
    EXPECT_EQ(AnimationHelp::getAnimFrames(fits, 1, 3, true).size(), 3u);
    EXPECT_EQ(countLogged("longer than 49 characters"), 0);

    EXPECT_TRUE(AnimationHelp::getAnimFrames(tooLong, 1, 3, true).empty());
    // Three pictures were asked for but only the first name is logged, because loading gives up at
    // the first name refused.
    EXPECT_EQ(countLogged("AnimationHelp: the picture name " + tooLong + "1.png is longer than 49 characters"), 1);
    // Taking pictures out skips the names that do not fit and goes on.
    AnimationHelp::removeFrames(tooLong, 1, 2, true);
    // The one message from loading plus one each for pictures 1 and 2 makes 3.
    EXPECT_EQ(countLogged("is longer than 49 characters"), 3);
}

TEST_F(AnimationHelpTest, CachedFramesStopAtTheFirstNameTheCacheLacks)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Number 3 is left out of the cache although its picture file exists, so finding it would mean
    // that the files were searched too.
    for (int n : {1, 2, 4}) {
        SpriteFrame* f = SpriteFrame::create(prefix + std::to_string(n) + ".png");
        ASSERT_NE(f, nullptr);
        frames->addSpriteFrame(f, "cached_" + std::to_string(n) + ".png");
    }
    EXPECT_EQ(numbers(AnimationHelp::getAnimFramesCache("cached_", 1, 4, true)), (std::vector<int>{1, 2}));
    EXPECT_EQ(countLogged("AnimationHelp: no sprite frame cached_3.png"), 1);
    EXPECT_EQ(numbers(AnimationHelp::getAnimFramesCache("cached_", 2, 1, true)), (std::vector<int>{2, 1}));
    // Going down from 4, the run meets the missing 3 at once and keeps a single frame.
    Animate* animate = AnimationHelp::createAnimateCache("cached_", 4, 1, false, true, 0.1f, 1);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 1u);
}

TEST_F(AnimationHelpTest, RemovingFramesGoesOnPastAMissingPicture)
{
    // Two calls are needed to load everything: a single run from 1 to 6 would stop at the missing
    // 5 and never load 6.
    AnimationHelp::getAnimFrames(prefix, 6, 6, true);
    AnimationHelp::getAnimFrames(prefix, 1, 4, true);
    TextureCache* cache = TextureCache::getInstance();
    // Shows that picture 6 really was in the cache; without this, the check for null after the
    // removal could pass for nothing.
    ASSERT_NE(cache->getTextureForKey(prefix + "6.png"), nullptr);
    AnimationHelp::removeFrames(prefix, 1, 6, true);
    for (int n : {1, 2, 3, 4, 6})
        EXPECT_EQ(cache->getTextureForKey(prefix + std::to_string(n) + ".png"), nullptr) << n;
}

}  // namespace
