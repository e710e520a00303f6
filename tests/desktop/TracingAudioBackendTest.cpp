/*
 * Checks that TracingAudioBackend emits a trace event for the sound calls made here and still
 * hands them to the back end it wraps. The calls go in through the AudioEngine singleton, a Trace
 * listener collects the events, and a recording back end underneath keeps the files played. The
 * engine is destroyed at both ends of the test, so that its back end and file resolver are not
 * shared with other tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "TracingAudioBackend.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"

TEST(TracingAudioBackend, EverySoundCallIsTracedAndPassedOn)
{
    kiln::AudioEngine::destroyInstance();
    kiln::AudioEngine* audio = kiln::AudioEngine::getInstance();
    auto backend = std::make_unique<desktop::TracingAudioBackend>(std::make_unique<kiln::RecordingAudioBackend>());
    // Taken before the move below, which leaves `backend` empty; the object itself then belongs to
    // the engine.
    auto* recording = static_cast<kiln::RecordingAudioBackend*>(backend->getInner());
    audio->setBackend(std::move(backend));
    audio->setFileResolver([](const std::string&) { return std::string(); });  // nothing exists

    std::vector<nlohmann::json> events;
    int id = kiln::Trace::getInstance()->addListener([&](const nlohmann::json& e) {
        // Log lines reach trace listeners as events too and would shift the indices checked below.
        if (e["ev"] != "log")
            events.push_back(e);
    });
    kiln::LogSink old = kiln::setLogSink([](const std::string&) {});
    unsigned effect = audio->playEffect("sound/missing.mp3", true);
    audio->stopEffect(effect);
    audio->stopAllEffects();
    audio->playBackgroundMusic("sound/bg.mp3");
    audio->stopBackgroundMusic();
    kiln::setLogSink(old);
    kiln::Trace::getInstance()->removeListener(id);

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["ev"], "effect");
    EXPECT_EQ(events[0]["file"], "sound/missing.mp3");
    EXPECT_EQ(events[0]["loop"], true);
    EXPECT_EQ(events[0]["id"], effect);
    EXPECT_NE(effect, 0u);
    EXPECT_EQ(events[1]["ev"], "stop_effect");
    EXPECT_EQ(events[1]["id"], effect);
    // Stopping all effects names no single id. On a non-const json object, operator[] also yields
    // null for an absent key.
    EXPECT_TRUE(events[2]["id"].is_null());
    EXPECT_EQ(events[3]["ev"], "music");
    EXPECT_EQ(events[3]["file"], "sound/bg.mp3");
    EXPECT_EQ(events[4]["ev"], "stop_music");
    // The recording back end underneath saw the same calls.
    EXPECT_EQ(recording->playedFiles(), (std::vector<std::string>{"sound/missing.mp3", "sound/bg.mp3"}));
    kiln::AudioEngine::destroyInstance();
}
