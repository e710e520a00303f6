/*
 * Prepares the process once and returns it to a known state after an input. LLVMFuzzerInitialize
 * runs setUp, which silences the engine, makes the scratch folder and starts a scene under a
 * headless director. A target can then write files, add nodes to the stage and run frames, and
 * endInput clears what it left. The folder path and the scene live in function-local statics that
 * the other methods read, so setUp has to come first.
 */
#include "FuzzEnvironment.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kiln/app/HeadlessView.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

namespace fuzz {
namespace {

std::string& folder()
{
    static std::string path;
    return path;
}

kiln::Scene*& stageSlot()
{
    static kiln::Scene* scene = nullptr;
    return scene;
}

std::string makeScratchFolder()
{
    std::error_code ec;
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) {
        base = std::filesystem::temp_directory_path(ec).string();
        if (ec)
            base = "/tmp";
    }
    std::string pattern = base + "/bakewise-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        fuzz::FuzzEnvironment::fail("cannot make a scratch folder");
    return pattern + "/";
}

void removeScratchFolder()
{
    // Given an error code, remove_all reports a failed removal there instead of throwing out of an
    // exit handler, which would terminate the process.
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
}

}  // namespace

void FuzzEnvironment::setUp()
{
    kiln::setLogToStderr(false);
    kiln::setLogSink(nullptr);
    // Readers that print records (the decoration catalogue) print to
    // standard output; libFuzzer reports on standard error.
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        // Flushed first, so text already buffered goes to the old output and not to /dev/null.
        std::fflush(stdout);
        ::dup2(devnull, STDOUT_FILENO);
        ::close(devnull);
    }
    folder() = makeScratchFolder();
    // The string in folder() was constructed before this call, so it outlives the handler: exit
    // runs handlers and destroys statics in reverse order.
    std::atexit(removeScratchFolder);

    kiln::Director* director = kiln::Director::getInstance();
    director->reset();
    director->setView(kiln::HeadlessView::create("bakewise-fuzz"));
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    files->setAssetRoot(folder());
    files->setWritablePath(folder());
    kiln::random::seedAll(1);
    stageSlot() = kiln::Scene::create();
    // Held for the whole run, because stage() and endInput reach the scene through a bare pointer.
    stageSlot()->retain();
    director->runWithScene(stageSlot());
    director->mainLoop();
}

kiln::Scene* FuzzEnvironment::stage() { return stageSlot(); }

void FuzzEnvironment::runFrames(int frames)
{
    for (int i = 0; i < frames; ++i)
        kiln::Director::getInstance()->mainLoop();
}

std::string FuzzEnvironment::writeScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = folder() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        fail("cannot write a scratch file");
    // An empty input skips the write and leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        fail("cannot write a scratch file");
    std::fclose(f);
    return path;
}

const std::string& FuzzEnvironment::scratchFolder() { return folder(); }

void FuzzEnvironment::endInput()
{
    stageSlot()->removeAllChildren();
    kiln::AutoreleasePool::getInstance()->drain();
    kiln::ArmatureDataManager::destroyInstance();
    kiln::SpriteFrameCache::getInstance()->removeSpriteFrames();
    kiln::TextureCache::getInstance()->removeAllTextures();
    kiln::FileUtils::getInstance()->purgeCachedEntries();
    kiln::random::seedAll(1);
}

void FuzzEnvironment::fail(const char* what)
{
    std::fprintf(stderr, "fuzz target expectation failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz

// libFuzzer calls it once before the first input, in every target.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::FuzzEnvironment::setUp();
    return 0;
}
