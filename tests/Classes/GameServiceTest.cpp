/*
 * Surrounds each service test with the writable folder as asset root and a log sink that fills the
 * list the counting helper searches.
 */
#include "GameServiceTest.h"

#include <filesystem>

#include "kiln/base/AutoreleasePool.h"
#include "kiln/platform/FileUtils.h"

void GameServiceTest::SetUp()
{
    EngineTest::SetUp();
    kiln::FileUtils::getInstance()->setAssetRoot(writablePath());
    _previousSink = kiln::setLogSink([this](const std::string& line) { _logged.push_back(line); });
}

void GameServiceTest::TearDown()
{
    // Drained while the sink still collects, so lines logged by dying objects are kept. The sink
    // captures this fixture and must be replaced before it goes.
    kiln::AutoreleasePool::getInstance()->drain();
    kiln::setLogSink(_previousSink);
    EngineTest::TearDown();
}

void GameServiceTest::writePlist(const std::string& relative, const kiln::ValueMap& root)
{
    std::string path = writablePath() + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(kiln::FileUtils::getInstance()->writeValueMapToFile(root, path));
}

int GameServiceTest::countLogged(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : _logged)
        if (line.find(text) != std::string::npos)
            ++count;
    return count;
}
