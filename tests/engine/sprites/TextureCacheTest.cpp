/*
 * Checks the texture cache against real PNG files that the tests write into the writable
 * directory. The fixture adds that directory to the search paths, so a bare name such as "red.png"
 * and its full path lead to the same file and must share one cache entry. Sprites act as the users
 * of textures: a texture one of them holds has to outlive removal and purging, while a texture
 * only the cache holds may go.
 */
#include "kiln/texture/TextureCache.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SpriteTestSupport.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;
using spritetest::draw;
using spritetest::writeSolidPng;

namespace {

class TextureCacheTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writablePath(), true);
    }
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, KeysByResolvedPathWhateverTheName)
{
    ASSERT_TRUE(writeSolidPng(writablePath() + "red.png", 3, 2, Color4B(255, 0, 0, 255)));
    Texture2D* byName = cache()->addImage("red.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getContentSize(), Size(3, 2));
    EXPECT_EQ(cache()->addImage(writablePath() + "red.png"), byName);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getKeyForTexture(byName), writablePath() + "red.png");
    EXPECT_EQ(cache()->getTextureForKey("red.png"), byName);
    EXPECT_EQ(cache()->getTextureForKey(writablePath() + "red.png"), byName);
    EXPECT_EQ(cache()->getTextureForKey("blue.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNoneAndALogLine)
{
    // This file exists but holds no image data, so it fails at decoding, while "nowhere.png" fails
    // at the lookup. Both must end in null, a log line with the name, and no cache entry.
    FileUtils::getInstance()->writeStringToFile("not a picture", writablePath() + "broken.png");
    spritetest::LogCapture logs;
    EXPECT_EQ(cache()->addImage("nowhere.png"), nullptr);
    EXPECT_TRUE(logs.contains("nowhere.png"));
    EXPECT_EQ(cache()->addImage("broken.png"), nullptr);
    EXPECT_TRUE(logs.contains("broken.png"));
    EXPECT_EQ(cache()->addImage(""), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// A removed texture keeps drawing where it is shown, and the next load of
// the name reads the (rewritten) file again.
TEST_F(TextureCacheTest, RemovedTextureStillDrawsAndALaterLoadRereadsTheFile)
{
    const std::string path = writablePath() + "pic.png";
    ASSERT_TRUE(writeSolidPng(path, 2, 2, Color4B(255, 0, 0, 255)));
    Sprite* shown = Sprite::create("pic.png");
    // The sprite is in no scene, so without this reference the drain below would destroy it.
    shown->retain();
    // With the anchor at the corner and no position set, the 2 x 2 picture covers the 2 x 2 canvas
    // exactly, so any pixel can be sampled.
    shown->setAnchorPoint(Vec2());
    Texture2D* first = shown->getTexture();

    ASSERT_TRUE(writeSolidPng(path, 2, 2, Color4B(0, 0, 255, 255)));
    // Removal has to work by name and by full path. Each pass loads the picture first, because the
    // pass before has emptied the entry.
    for (const std::string& key : {std::string("pic.png"), path}) {
        cache()->addImage("pic.png");
        cache()->removeTextureForKey(key);
        EXPECT_EQ(cache()->getTextureForKey(path), nullptr) << key;
    }
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(draw(shown, 2, 2).getPixel(1, 1), Color4B(255, 0, 0, 255));

    Texture2D* again = cache()->addImage("pic.png");
    ASSERT_NE(again, nullptr);
    // The sprite still keeps `first` alive, so its address cannot have been reused and a different
    // pointer proves a new texture.
    EXPECT_NE(again, first);
    Sprite* fresh = Sprite::createWithTexture(again);
    fresh->setAnchorPoint(Vec2());
    EXPECT_EQ(draw(fresh, 2, 2).getPixel(0, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(draw(shown, 2, 2).getPixel(0, 0), Color4B(255, 0, 0, 255));
    shown->release();
}

TEST_F(TextureCacheTest, RemoveUnusedAndPurgeKeepOnlyTexturesInUse)
{
    ASSERT_TRUE(writeSolidPng(writablePath() + "a.png", 1, 1, Color4B(1, 2, 3, 255)));
    ASSERT_TRUE(writeSolidPng(writablePath() + "b.png", 1, 1, Color4B(4, 5, 6, 255)));
    Sprite* user = Sprite::create("a.png");
    user->retain();
    // No sprite uses b.png, so after the drain the cache alone holds it and the purge must drop
    // it.
    cache()->addImage("b.png");
    AutoreleasePool::getInstance()->drain();

    director()->purgeCachedData();
    EXPECT_NE(cache()->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("b.png"), nullptr);

    user->release();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ImagesAreKeptUnderTheirOwnKey)
{
    const uint8_t rgba[] = {10, 20, 30, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba, 1, 1));
    Texture2D* texture = cache()->addImage(&image, "made");
    ASSERT_NE(texture, nullptr);
    // With a known key the image is not needed, so even null returns the texture already stored.
    EXPECT_EQ(cache()->addImage(nullptr, "made"), texture);
    EXPECT_EQ(cache()->getTextureForKey("made"), texture);
    cache()->removeTexture(texture);
    EXPECT_EQ(cache()->getTextureForKey("made"), nullptr);
}

}  // namespace
