/*
 * Replaces the engine's process-wide services around each test, so that the next getInstance
 * starts from nothing. Setting up and tearing down share dropCaches, and both destroy the old
 * settings object before they change its file path.
 */
#include "HarnessHooks.h"

#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/base/Random.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

namespace harness {
namespace {
// Pictures, frames and armature definitions of one test never leak into the next.
void dropCaches()
{
    kiln::ArmatureDataManager::destroyInstance();
    kiln::SpriteFrameCache::getInstance()->removeSpriteFrames();
    kiln::TextureCache::getInstance()->removeAllTextures();
}
}  // namespace

void setUpFiles(const std::string& assetRoot, const std::string& writablePath)
{
    // Destroyed first, so that the two paths below are set on a new instance.
    kiln::FileUtils::destroyInstance();
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    files->setWritablePath(writablePath);
    kiln::UserDefault::destroyInstance();
    // For the folder "/tmp/t/" this gives "/tmp/t/UserDefault.xml".
    kiln::UserDefault::setFilePath(writablePath + "UserDefault.xml");
    kiln::AudioEngine::destroyInstance();
    dropCaches();
}

void tearDownFiles()
{
    // Runs roughly in the reverse order of setUpFiles, with the file utilities last.
    dropCaches();
    kiln::AudioEngine::destroyInstance();
    kiln::UserDefault::destroyInstance();
    kiln::UserDefault::setFilePath("");
    kiln::FileUtils::destroyInstance();
}

void seedRandomSources(uint64_t seed) { kiln::random::seedAll(seed); }

}  // namespace harness
