#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kiln/app/AppDriver.h"
#include "kiln/director/Director.h"

namespace kiln {
class Application;
class Scene;
}  // namespace kiln

// The fixture for engine and game tests: a fresh headless director (640 x 960
// window), the deferred-release pool drained, the asset root set, a fresh
// temporary writable folder, random sources seeded, and frames run one at a
// time at exactly 1/60 s. Input is injected through the director's input
// queue and reaches listeners at the start of the next frame.
class EngineTest : public ::testing::Test {
protected:
    static constexpr uint64_t kDefaultSeed = 1;

    void SetUp() override;
    void TearDown() override;

    kiln::Director* director() const { return kiln::Director::getInstance(); }
    kiln::AppDriver& driver() { return *_driver; }

    // Launches an application (its applicationDidFinishLaunching) and keeps
    // driving it. The fixture does not own it.
    bool launch(kiln::Application* app);
    // Runs the scene as the first screen and steps the frame at whose end it
    // enters the stage.
    void runScene(kiln::Scene* scene);

    // --- frames ---
    void stepFrames(int n);
    // One frame with another time step; the frame interval is unchanged.
    void stepFrame(float dt);
    // Steps frames until the predicate holds (checked before each frame) or
    // `maxSeconds` have passed; whether it came to hold.
    bool runUntil(const std::function<bool()>& predicate, float maxSeconds);
    // Steps as many whole frames as `seconds` last (rounded to the nearest).
    void runFor(float seconds);
    int framesFor(float seconds) const;

    // --- input (queued: the next frame delivers it) ---
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    // Finger 0 down, one frame, up at the same place, one frame.
    void tap(float x, float y);
    // The back key pressed and released, then one frame.
    void backKey();

    // --- life cycle ---
    void enterBackground();
    void enterForeground();

    // --- pictures ---
    // A PNG of what the window shows now (the running scene or transition),
    // at the window's pixel size. A relative path goes in the writable
    // folder. False when nothing could be written.
    bool screenshot(const std::string& path);

    // --- environment ---
    void seedRandom(uint64_t seed);
    const std::string& assetRoot() const { return _assetRoot; }
    // Ends with '/'. Removed with its contents after the test.
    const std::string& writablePath() const { return _writablePath; }

private:
    std::unique_ptr<kiln::AppDriver> _driver;
    std::string _assetRoot;
    std::string _writablePath;
};
