#include "HarnessHooks.h"

#include "kiln/audio/AudioEngine.h"
#include "kiln/base/Random.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"

namespace harness {

void setUpFiles(const std::string& assetRoot, const std::string& writablePath)
{
    kiln::FileUtils::destroyInstance();
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    files->setAssetRoot(assetRoot);
    files->setWritablePath(writablePath);
    kiln::UserDefault::destroyInstance();
    kiln::UserDefault::setFilePath(writablePath + "UserDefault.xml");
    kiln::AudioEngine::destroyInstance();
}

void tearDownFiles()
{
    kiln::AudioEngine::destroyInstance();
    kiln::UserDefault::destroyInstance();
    kiln::UserDefault::setFilePath("");
    kiln::FileUtils::destroyInstance();
}

void seedRandomSources(uint64_t seed) { kiln::random::seedAll(seed); }

}  // namespace harness
