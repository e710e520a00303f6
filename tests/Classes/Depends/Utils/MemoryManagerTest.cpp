// Releasing what a screen loaded for itself, by the screen's type name.
#include <gtest/gtest.h>

#include <string>

#include "../../ScreenTest.h"
#include "Depends/Utils/MemoryManager.h"
#include "ExtensionScene.h"
#include "SceneManager.h"
#include "ScreenFactory.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/TypeName.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const char* kIcon = "content/common/icon.png";
const char* kLogo = "content/start/logo.png";

// A screen that shows the character the home screen and the intro story
// share, and registers and releases its files the way they do: loaded and
// registered in _initData, cleaned in the destructor. N tells the two apart.
template <int N>
class SharingScreen : public ExtensionScene {
public:
    static SharingScreen* create() { return ScreenFactory::create<SharingScreen>(); }
    static Scene* scene() { return ScreenFactory::scene<SharingScreen>(); }
    // The number keeps the two screens' lists apart, as sharingScreen1 and sharingScreen2,
    // although both lists name the same files.
    static std::string key() { return "sharingScreen" + std::to_string(N); }
    ~SharingScreen() override { MemoryManager::getInstance()->clean(key()); }

    // _initData has to run before the nodes are made: Armature::create finds "model1" by name
    // among the data registered there. If the base init fails, nothing is loaded or listed.
    bool init() override
    {
        if (!ExtensionScene::init())
            return false;
        _initData();
        character = Armature::create("model1");
        if (character)
            addChildToContentLayer(character);
        table = Sprite::create("model1/model11.png");
        addChildToBGLayer(table);
        return true;
    }
    // Each file is loaded into its cache and also listed under key(). The list is what clean works
    // from: a file loaded but not listed would stay in the cache after the screen has gone.
    virtual void _initData()
    {
        MemoryManager* memory = MemoryManager::getInstance();
        ArmatureDataManager::getInstance()->addArmatureFileInfo("model1/model1.ExportJson");
        memory->addArmaturePath("model1/model1.ExportJson", key());
        for (const char* texture : {"model1/model10.png", "model1/model11.png"}) {
            TextureCache::getInstance()->addImage(texture);
            memory->addTexturePath(texture, key());
        }
    }
    // Plain pointers without a retain: the layers hold these nodes as children, so the pointers
    // are good only while the screen lives. character stays null if the armature could not be
    // made.
    Armature* character = nullptr;
    Sprite* table = nullptr;
};

// The lists live for the whole process, so each test uses keys of its own.
class MemoryManagerTest : public ScreenTest {
protected:
    MemoryManager* memory() { return MemoryManager::getInstance(); }
    TextureCache* textures() { return TextureCache::getInstance(); }
};

// The names are in the mangled form of the Itanium C++ ABI, which puts the length first: HomeScene
// has 9 letters and AnimationScene 14. Keys written by hand must include these digits to match.
TEST_F(MemoryManagerTest, ScreensAreKeyedByTheirRunTimeTypeNames)
{
    HomeScene* home = HomeScene::create();
    AnimationScene* story = AnimationScene::create();
    ASSERT_TRUE(home && story);
    EXPECT_EQ(typeName(*home), "9HomeScene");
    EXPECT_EQ(typeName(*story), "14AnimationScene");
}

// The icon is loaded first so that there is something a wrong removal could take. The key is
// logged even when no list exists for it.
TEST_F(MemoryManagerTest, CleaningAnUnknownKeyLogsItAndRemovesNothing)
{
    ASSERT_NE(textures()->addImage(kIcon), nullptr);
    size_t before = textures()->getTextureCount();
    memory()->clean("neverRegistered");
    EXPECT_EQ(countLogged("----neverRegistered"), 1);
    EXPECT_TRUE(loggedStartingWith("====remove").empty());
    EXPECT_EQ(textures()->getTextureCount(), before);
}

// The files are loaded as icon, logo but registered as logo, icon, so the order of the removal
// lines shows which of the two clean follows.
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

// The list keeps duplicates: two registrations of one path give two removal lines, and the second
// is logged although the texture has already left the cache.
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
    // Sprite::create returns an autoreleased object with no parent here, so this reference keeps
    // it alive until the release at the end.
    sprite->retain();
    Texture2D* shown = sprite->getTexture();
    memory()->addTexturePath(kIcon, "shownKey");
    memory()->clean("shownKey");
    EXPECT_EQ(sprite->getTexture(), shown);
    EXPECT_FALSE(sprite->isEmpty());
    // The path is no longer in the cache, so a new texture is made. The sprite still holds the old
    // one, so the two cannot share an address and comparing pointers is a sound test.
    Texture2D* reloaded = textures()->addImage(kIcon);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, shown);
    sprite->release();
}

TEST_F(MemoryManagerTest, TheOutgoingScreensCleanRemovesWhatTheIncomingOneJustLoaded)
{
    SceneManager::replaceTheScene<SharingScreen<1>>(false, -1);
    // One frame puts the first screen in place. It must be running before the second replaces it,
    // or there would be no outgoing screen to clean up.
    stepFrames(1);
    ASSERT_NE(running<SharingScreen<1>>(), nullptr);
    // Drops the lines of the first screen's own start, so that the counts below cover the switch
    // alone.
    clearLog();

    SceneManager::replaceTheScene<SharingScreen<2>>(true, -1);
    // Long enough for the switch to finish and the first screen to be destroyed; its clean runs in
    // the destructor, so checking earlier could miss it.
    runFor(1.5f);
    SharingScreen<2>* second = running<SharingScreen<2>>();
    ASSERT_NE(second, nullptr);
    // The first screen went after the second had loaded the same files,
    // and its clean took them out of the caches all the same.
    EXPECT_EQ(countLogged("====remove Armature Data model1/model1.ExportJson"), 1);
    EXPECT_EQ(countLogged("====remove Texture Cache data model1/model11.png"), 1);
    // Registering an armature file and cleaning a key each log "----" and the key. A count of 1
    // therefore shows that the second screen has registered its file but has not been cleaned.
    EXPECT_EQ(countLogged("----" + SharingScreen<2>::key()), 1) << "only the registration of the second";
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("model1"), nullptr);
    EXPECT_EQ(textures()->getTextureForKey("model1/model11.png"), nullptr);

    // What the second screen already shows keeps running and drawing.
    ASSERT_NE(second->character, nullptr);
    // The armature data is already out of the store at this point, so playing and running on shows
    // that a built armature does not look it up there again.
    second->character->getAnimation()->play("2");
    Texture2D* shown = second->table->getTexture();
    ASSERT_NE(shown, nullptr);
    runFor(0.5f);
    EXPECT_EQ(second->table->getTexture(), shown);
    EXPECT_NE(textures()->addImage("model1/model11.png"), shown) << "a later load reads the file again";
}

TEST_F(MemoryManagerTest, ArmatureFilesAreRemovedFromTheArmatureStore)
{
    const std::string description = writablePath() + "model1.ExportJson";
    // A small description of the test's own, with one armature and one bone, is written to the
    // writable path. The file path is what gets registered and removed, while the data is looked
    // up by the armature's name, "model1".
    FileUtils::getInstance()->writeStringToFile(R"({"armature": "model1", "bones": [{"name": "root"}]})",
                                                description);
    ArmatureDataManager* store = ArmatureDataManager::getInstance();
    ASSERT_TRUE(store->addArmatureFileInfo(description));
    memory()->addArmaturePath(description, "armatureKey");
    EXPECT_EQ(countLogged("----armatureKey"), 1);

    memory()->clean("armatureKey");
    // The count is 2 because the line from the registration is still in the log and clean adds
    // another.
    EXPECT_EQ(countLogged("----armatureKey"), 2);
    EXPECT_EQ(countLogged("====remove Armature Data " + description), 1);
    // Both traces must go: the record that the file was loaded, which is kept by path, and the
    // armature data, which is kept by name.
    EXPECT_FALSE(store->isArmatureFileInfoLoaded(description));
    EXPECT_EQ(store->getArmatureData("model1"), nullptr);
}

}  // namespace
