/*
 * Builds a fresh engine around each test, then turns the test's calls into frames and queued
 * input. SetUp resets the director before it attaches a view, and TearDown resets it before the
 * caches, the driver and the folder go. Frames run through the current AppDriver, which launch
 * replaces; only stepFrame calls the director's loop itself. The single touch calls merely push to
 * the input queue, so a test has to step a frame after them, while tap and backKey step their own.
 */
#include "EngineTest.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "HarnessHooks.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/app/InputQueue.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/event/KeyCode.h"
#include "kiln/render/SceneRenderer.h"

using kiln::InputQueue;

namespace {

std::string makeTemporaryFolder()
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    // mkdtemp writes the chosen name over the X's in place, so this has to be a modifiable string.
    std::string pattern = (base / "bakewise-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return (base / "bakewise-test").string() + "/";
    return pattern + "/";
}

}  // namespace

void EngineTest::SetUp()
{
    kiln::Director* d = director();
    d->reset();
    d->setView(kiln::HeadlessView::create("bakewise-test"));
    kiln::AutoreleasePool::getInstance()->drain();
    _driver = std::make_unique<kiln::AppDriver>();

    _assetRoot = BAKEWISE_ASSET_DIR;
    // An empty root stays empty and does not become "/".
    if (!_assetRoot.empty() && _assetRoot.back() != '/')
        _assetRoot += '/';
    _writablePath = makeTemporaryFolder();
    harness::setUpFiles(_assetRoot, _writablePath);
    seedRandom(kDefaultSeed);
}

void EngineTest::TearDown()
{
    director()->reset();
    harness::tearDownFiles();
    _driver.reset();
    if (!_writablePath.empty()) {
        // With an error code, a failed removal does not throw out of the tear-down.
        std::error_code ec;
        std::filesystem::remove_all(_writablePath, ec);
    }
}

bool EngineTest::launch(kiln::Application* app)
{
    // Replaces the driver from SetUp, which has no application; a reference taken earlier from
    // driver() no longer holds.
    _driver = std::make_unique<kiln::AppDriver>(app);
    return _driver->launch();
}

void EngineTest::runScene(kiln::Scene* scene)
{
    director()->runWithScene(scene);
    stepFrames(1);
}

void EngineTest::stepFrames(int n) { _driver->runFrames(n); }

void EngineTest::stepFrame(float dt)
{
    if (!director()->isEndRequested())
        director()->mainLoop(dt);
}

int EngineTest::framesFor(float seconds) const
{
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.5 s at 1/60 s
    // gives 30.
    return static_cast<int>(std::lround(seconds / director()->getAnimationInterval()));
}

void EngineTest::runFor(float seconds) { stepFrames(framesFor(seconds)); }

bool EngineTest::runUntil(const std::function<bool()>& predicate, float maxSeconds)
{
    int limit = framesFor(maxSeconds);
    for (int i = 0; i < limit; ++i) {
        if (predicate())
            return true;
        // A false return ends the wait before the limit.
        if (!_driver->step())
            break;
    }
    // Covers the state after the last frame, and asks the predicate once even when the limit is 0
    // frames.
    return predicate();
}

void EngineTest::touchDown(int id, float x, float y)
{
    director()->getInputQueue()->pushTouch(InputQueue::TouchPhase::DOWN, id, x, y);
}

void EngineTest::touchMove(int id, float x, float y)
{
    director()->getInputQueue()->pushTouch(InputQueue::TouchPhase::MOVE, id, x, y);
}

void EngineTest::touchUp(int id, float x, float y)
{
    director()->getInputQueue()->pushTouch(InputQueue::TouchPhase::UP, id, x, y);
}

void EngineTest::touchCancel(int id, float x, float y)
{
    director()->getInputQueue()->pushTouch(InputQueue::TouchPhase::CANCEL, id, x, y);
}

void EngineTest::tap(float x, float y)
{
    touchDown(0, x, y);
    // Without this frame, down and up would both reach listeners in the same one.
    stepFrames(1);
    touchUp(0, x, y);
    stepFrames(1);
}

void EngineTest::backKey()
{
    director()->getInputQueue()->pushKey(kiln::KeyCode::BACK, true);
    director()->getInputQueue()->pushKey(kiln::KeyCode::BACK, false);
    stepFrames(1);
}

void EngineTest::enterBackground() { _driver->enterBackground(); }

void EngineTest::enterForeground() { _driver->enterForeground(); }

void EngineTest::seedRandom(uint64_t seed) { harness::seedRandomSources(seed); }

bool EngineTest::screenshot(const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    // Joined without a separator, since the writable path ends with '/'. An empty path counts as
    // relative.
    return kiln::SceneRenderer::captureScreen(absolute ? path : _writablePath + path);
}
