// Releasing what a screen loaded for itself, by the screen's type name.
#include <gtest/gtest.h>

#include <string>

#include "../../ScreenTest.h"
#include "Depends/Utils/MemoryManager.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/TypeName.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const char* kIcon = "content/common/icon.png";
const char* kLogo = "content/start/logo.png";

// The lists live for the whole process, so each test uses keys of its own.
class MemoryManagerTest : public ScreenTest {
protected:
    MemoryManager* memory() { return MemoryManager::getInstance(); }
    TextureCache* textures() { return TextureCache::getInstance(); }
};

TEST_F(MemoryManagerTest, ScreensAreKeyedByTheirRunTimeTypeNames)
{
    HomeScene* home = HomeScene::create();
    AnimationScene* story = AnimationScene::create();
    ASSERT_TRUE(home && story);
    EXPECT_EQ(typeName(*home), "9HomeScene");
    EXPECT_EQ(typeName(*story), "14AnimationScene");
}

TEST_F(MemoryManagerTest, CleaningAnUnknownKeyLogsItAndRemovesNothing)
{
    ASSERT_NE(textures()->addImage(kIcon), nullptr);
    size_t before = textures()->getTextureCount();
    memory()->clean("neverRegistered");
    EXPECT_EQ(countLogged("----neverRegistered"), 1);
    EXPECT_TRUE(loggedStartingWith("====remove").empty());
    EXPECT_EQ(textures()->getTextureCount(), before);
}

TEST_F(MemoryManagerTest, TexturesGoInTheOrderTheyWereRegistered)
{
    textures()->addImage(kIcon);
    textures()->addImage(kLogo);
    memory()->addTexturePath(kLogo, "orderKey");
    memory()->addTexturePath(kIcon, "orderKey");
    EXPECT_EQ(countLogged("orderKey"), 0) << "registering a texture logs nothing";

    memory()->clean("orderKey");
    EXPECT_EQ(loggedStartingWith("====remove"),
              (std::vector<std::string>{std::string("====remove Texture Cache data ") + kLogo,
                                        std::string("====remove Texture Cache data ") + kIcon}));
    EXPECT_EQ(textures()->getTextureForKey(kIcon), nullptr);
    EXPECT_EQ(textures()->getTextureForKey(kLogo), nullptr);
    EXPECT_EQ(memory()->getTexturePaths().at("orderKey").size(), 2u) << "cleaning keeps the lists";
}

TEST_F(MemoryManagerTest, AScreenBuiltTwiceRemovesEachFileOnceAndTheRepeatFindsNothing)
{
    for (int build = 0; build < 2; ++build) {
        textures()->addImage(kIcon);
        memory()->addTexturePath(kIcon, "twiceKey");
    }
    memory()->clean("twiceKey");
    EXPECT_EQ(countLogged(std::string("====remove Texture Cache data ") + kIcon), 2);
    EXPECT_EQ(textures()->getTextureForKey(kIcon), nullptr);
}

TEST_F(MemoryManagerTest, AShownTextureKeepsDrawingAndIsReadAgainOnTheNextLoad)
{
    Sprite* sprite = Sprite::create(kIcon);
    sprite->retain();
    Texture2D* shown = sprite->getTexture();
    memory()->addTexturePath(kIcon, "shownKey");
    memory()->clean("shownKey");
    EXPECT_EQ(sprite->getTexture(), shown);
    EXPECT_FALSE(sprite->isEmpty());
    Texture2D* reloaded = textures()->addImage(kIcon);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, shown);
    sprite->release();
}

TEST_F(MemoryManagerTest, ArmatureFilesAreRemovedFromTheArmatureStore)
{
    const std::string description = writablePath() + "model1.ExportJson";
    FileUtils::getInstance()->writeStringToFile(R"({"armature": "model1", "bones": [{"name": "root"}]})",
                                                description);
    ArmatureDataManager* store = ArmatureDataManager::getInstance();
    ASSERT_TRUE(store->addArmatureFileInfo(description));
    memory()->addArmaturePath(description, "armatureKey");
    EXPECT_EQ(countLogged("----armatureKey"), 1);

    memory()->clean("armatureKey");
    EXPECT_EQ(countLogged("----armatureKey"), 2);
    EXPECT_EQ(countLogged("====remove Armature Data " + description), 1);
    EXPECT_FALSE(store->isArmatureFileInfoLoaded(description));
    EXPECT_EQ(store->getArmatureData("model1"), nullptr);
}

}  // namespace
