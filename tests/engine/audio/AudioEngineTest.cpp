/*
 * Drives the audio engine through a backend that plays nothing and records what it is asked, so
 * each check can compare what a caller hears back from the engine with what reached the backend. A
 * fake file resolver decides which sounds exist, which keeps the fixture's tests off the disk.
 * Clip lengths are set on the backend and time moves by explicit update calls, so endings are
 * exact and need no waiting. The engine is a singleton: it is destroyed around each test, or ids,
 * volumes and backend would leak into the next one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiln/audio/AudioEngine.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/base/Log.h"

using kiln::AudioCall;
using kiln::AudioEngine;
using kiln::RecordingAudioBackend;
using Op = AudioCall::Op;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Another test in the same program may have left an instance behind, so it is dropped
        // before a new one is asked for.
        AudioEngine::destroyInstance();
        audio = AudioEngine::getInstance();
        auto backend = std::make_unique<RecordingAudioBackend>();
        // The raw pointer is taken before the move, because the engine owns the backend
        // afterwards. It is good only while the engine keeps this backend.
        rec = backend.get();
        audio->setBackend(std::move(backend));
        // A name in `existing` resolves to a path, as "sound/a.mp3" to "/assets/sound/a.mp3". An
        // empty string tells the engine that the file is missing.
        audio->setFileResolver([this](const std::string& name) {
            return existing.count(name) ? "/assets/" + name : std::string();
        });
        // Setting a sink hands back the previous one, which TearDown needs to restore.
        oldSink = kiln::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        // The sink lambda captures the fixture, so it has to be taken out before the fixture goes
        // away.
        kiln::setLogSink(oldSink);
        AudioEngine::destroyInstance();
    }
    // Compares whole lines, so a prefix or a longer message does not count as a match.
    bool loggedLine(const std::string& line) const
    {
        for (const auto& l : logged)
            if (l == line)
                return true;
        return false;
    }

    AudioEngine* audio = nullptr;
    RecordingAudioBackend* rec = nullptr;
    std::set<std::string> existing = {"sound/a.mp3", "sound/b.mp3", "sound/loop.mp3",
                                      "sound/music1.mp3", "sound/music2.mp3"};
    std::vector<std::string> logged;
    kiln::LogSink oldSink;
};

TEST_F(AudioEngineTest, EffectIdsAreNonZeroAndIncreaseEvenForMissingFiles)
{
    unsigned a = audio->playEffect("sound/a.mp3");
    // Played as a loop so that the record can show the flag was kept, even though there is nothing
    // to play.
    unsigned missing = audio->playEffect("sound/gone.mp3", true);
    unsigned b = audio->playEffect("sound/b.mp3");
    EXPECT_NE(a, 0u);
    EXPECT_LT(a, missing);
    EXPECT_LT(missing, b);

    EXPECT_TRUE(loggedLine("missing sound sound/gone.mp3"));
    EXPECT_FALSE(loggedLine("missing sound sound/a.mp3"));

    // The missing sound is recorded with its id and loop flag, but is silent.
    ASSERT_EQ(rec->callsOf(Op::PlayEffect).size(), 3u);
    // Index 1 is the second play request, the one for the missing file.
    const AudioCall call = rec->callsOf(Op::PlayEffect)[1];
    EXPECT_EQ(call.file, "sound/gone.mp3");
    EXPECT_TRUE(call.missing());
    EXPECT_TRUE(call.loop);
    EXPECT_EQ(call.id, missing);
    EXPECT_FALSE(audio->isEffectPlaying(missing));
    EXPECT_EQ(rec->callsOf(Op::PlayEffect)[0].fullPath, "/assets/sound/a.mp3");
    EXPECT_EQ(rec->playedFiles(),
              (std::vector<std::string>{"sound/a.mp3", "sound/gone.mp3", "sound/b.mp3"}));

    // The id of a silent sound is a valid argument. Stopping it must leave the sounds started
    // before and after it alone.
    audio->stopEffect(missing);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
}

TEST_F(AudioEngineTest, IdZeroAndUnknownIdsChangeNothingButReachTheBackend)
{
    unsigned id = audio->playEffect("sound/loop.mp3", true);
    // Neither value belongs to a sound: effect ids are not zero, and `id` is the latest one handed
    // out, so `id + 1000` is still unused.
    for (unsigned bogus : {0u, id + 1000}) {
        audio->stopEffect(bogus);
        audio->pauseEffect(bogus);
        audio->resumeEffect(bogus);
        EXPECT_FALSE(audio->isEffectPlaying(bogus));
    }
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_FALSE(rec->isEffectPaused(id));
    // Callers that stop "nothing" still ask: the record shows it.
    ASSERT_EQ(rec->callsOf(Op::StopEffect).size(), 2u);
    EXPECT_EQ(rec->callsOf(Op::StopEffect)[0].id, 0u);
}

TEST_F(AudioEngineTest, PauseResumeAndStopOneOrAll)
{
    unsigned a = audio->playEffect("sound/a.mp3", true);
    unsigned b = audio->playEffect("sound/b.mp3", true);

    audio->pauseEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(rec->isEffectPaused(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->resumeEffect(a);
    EXPECT_TRUE(audio->isEffectPlaying(a));

    audio->pauseAllEffects();
    EXPECT_TRUE(rec->playingEffects().empty());
    audio->resumeAllEffects();
    // The loops come back in the order they were started, not just as a set.
    EXPECT_EQ(rec->playingEffects(), (std::vector<unsigned>{a, b}));

    audio->stopEffect(a);
    audio->resumeEffect(a);  // a stopped effect does not come back
    EXPECT_FALSE(audio->isEffectPlaying(a));
    audio->stopAllEffects();
    // Resuming after a stop of all effects checks that stopping forgets the sounds, where pausing
    // would only hold them.
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_F(AudioEngineTest, OneShotEndsAfterItsLengthWhileALoopGoesOn)
{
    // The clip lasts 0.5 s. It still plays after 0.4 s and has ended after 0.4 + 0.2 = 0.6 s.
    rec->setClipLength("sound/a.mp3", 0.5f);
    unsigned once = audio->playEffect("sound/a.mp3");
    unsigned loop = audio->playEffect("sound/loop.mp3", true);
    unsigned paused = audio->playEffect("sound/b.mp3");  // default length, 1 s
    audio->pauseEffect(paused);

    audio->update(0.4f);
    EXPECT_TRUE(audio->isEffectPlaying(once));
    audio->update(0.2f);
    EXPECT_FALSE(audio->isEffectPlaying(once));
    // Far longer than any clip here: the loop must outlast it, and the paused one-shot must not
    // use up its time in it.
    audio->update(100.0f);
    EXPECT_TRUE(audio->isEffectPlaying(loop));

    // Time does not run for a paused sound.
    audio->resumeEffect(paused);
    EXPECT_TRUE(audio->isEffectPlaying(paused));
    // Played time is 0.9 s of the default 1 s, then 1.1 s after the next update. The 100.6 s that
    // passed during the pause do not count.
    audio->update(0.9f);
    EXPECT_TRUE(audio->isEffectPlaying(paused));
    audio->update(0.2f);
    EXPECT_FALSE(audio->isEffectPlaying(paused));
}

TEST_F(AudioEngineTest, OneBackgroundMusicAtATime)
{
    audio->playBackgroundMusic("sound/music1.mp3");
    // The second request replaces the first piece without a stop in between.
    audio->playBackgroundMusic("sound/music2.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(rec->musicFile(), "sound/music2.mp3");
    ASSERT_EQ(rec->callsOf(Op::PlayMusic).size(), 2u);
    // The loop argument was left out, so this pins looping as the default for music.
    EXPECT_TRUE(rec->callsOf(Op::PlayMusic)[1].loop);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(rec->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A plain stop ends the music but keeps its data loaded. Only the stop with `true` below
    // releases it, and that flag is recorded with the call.
    EXPECT_TRUE(rec->isMusicLoaded());
    audio->resumeBackgroundMusic();  // resuming stopped music starts nothing
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(rec->isMusicLoaded());
    EXPECT_TRUE(rec->callsOf(Op::StopMusic).back().releaseData);

    // Music that does not loop ends like an effect.
    rec->setClipLength("sound/music1.mp3", 2.0f);
    audio->playBackgroundMusic("sound/music1.mp3", false);
    // With a length of 2 s the music is still on at 1.5 s and over at 2.5 s.
    audio->update(1.5f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->update(1.0f);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Missing music replaces the old one with silence.
    audio->playBackgroundMusic("sound/music2.mp3");
    audio->playBackgroundMusic("sound/nomusic.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(loggedLine("missing sound sound/nomusic.mp3"));
}

TEST_F(AudioEngineTest, VolumesAreClampedRecordedAndApplied)
{
    audio->setEffectsVolume(0.4f);
    audio->setBackgroundMusicVolume(0.8f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.8f);
    // The last argument is the gain of this one sound. The volume applied is the effects volume
    // times the gain, 0.4 * 0.5 = 0.2, and the record keeps both numbers.
    audio->playEffect("sound/a.mp3", false, 1.0f, 0.0f, 0.5f);
    audio->playBackgroundMusic("sound/music1.mp3");

    ASSERT_EQ(rec->callsOf(Op::SetEffectsVolume).size(), 1u);
    EXPECT_FLOAT_EQ(rec->callsOf(Op::SetEffectsVolume)[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(rec->callsOf(Op::PlayEffect)[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(rec->callsOf(Op::PlayEffect)[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(rec->callsOf(Op::PlayMusic)[0].volume, 0.8f);

    // Pairs of the value set and the value expected. 1.5 is cut to 1 and -0.5 is raised to 0. The
    // last pair leaves the effects volume at 0, which the silent sound below relies on.
    const float cases[][2] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        audio->setEffectsVolume(c[0]);
        audio->setBackgroundMusicVolume(c[0]);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c[1]) << c[0];
        EXPECT_FLOAT_EQ(rec->musicVolume(), c[1]) << c[0];
    }

    // Silenced sounds still start and count as playing.
    unsigned id = audio->playEffect("sound/b.mp3");
    EXPECT_TRUE(audio->isEffectPlaying(id));
    EXPECT_FLOAT_EQ(rec->callsOf(Op::PlayEffect).back().volume, 0.0f);
}

TEST_F(AudioEngineTest, ANewBackendGetsTheVolumesAndIdsGoOnIncreasing)
{
    unsigned before = audio->playEffect("sound/a.mp3");
    audio->setBackgroundMusicVolume(0.8f);
    audio->setEffectsVolume(0.0f);

    auto fresh = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* second = fresh.get();
    // The volumes were set before this backend existed, so the engine has to pass them on here.
    // From now on the checks use `second`, as `rec` points to the backend that was replaced.
    audio->setBackend(std::move(fresh));
    EXPECT_FLOAT_EQ(second->musicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(second->effectsVolume(), 0.0f);
    // Ids are counted by the engine across backends. An id a caller still holds from before the
    // switch cannot name a new sound.
    EXPECT_GT(audio->playEffect("sound/a.mp3"), before);

    // Null is a valid argument: the engine falls back to a recording backend and is not left
    // without one.
    audio->setBackend(nullptr);
    EXPECT_NE(audio->getRecordingBackend(), nullptr);
}

// Runs without the fixture on purpose, so neither a backend nor a file resolver is set and the
// engine's own defaults are tested.
TEST(AudioEngineDefaults, RecordsByDefaultAndLooksFilesUpOnDisk)
{
    AudioEngine::destroyInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    RecordingAudioBackend* rec = audio->getRecordingBackend();
    ASSERT_NE(rec, nullptr);

    // mkstemp writes the real name over the X's, so this must be a writable array. The file stays
    // empty: only its existence matters here.
    char path[] = "/tmp/kiln-audio-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    audio->preloadEffect(path);
    audio->playEffect(path);
    audio->playEffect(std::string(path) + ".nothere");
    // The file can go before the checks, because the record holds the path found at the time of
    // each call.
    std::remove(path);

    ASSERT_EQ(rec->callsOf(Op::PlayEffect).size(), 2u);
    EXPECT_EQ(rec->callsOf(Op::PlayEffect)[0].fullPath, path);
    EXPECT_TRUE(rec->callsOf(Op::PlayEffect)[1].missing());
    EXPECT_TRUE(rec->isPreloaded(path));
    audio->unloadEffect(path);
    EXPECT_FALSE(rec->isPreloaded(path));
    // There is no TearDown here, so the test cleans up the singleton itself.
    AudioEngine::destroyInstance();
}

}  // namespace
