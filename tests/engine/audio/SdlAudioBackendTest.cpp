/*
 * Runs the SDL backend against real files and SDL's own mixer, with the driver picked through an
 * environment variable. One driver name does not exist, which gives the case without a device; the
 * other is SDL's dummy driver, which opens without sound hardware. A test picks the driver first,
 * then writes its sound file, then creates the backend and calls it directly with ids and full
 * paths. Captured log lines show that a problem is reported once and not once per sound. TearDown
 * puts back the log sink and the environment and deletes the files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kiln/audio/SdlAudioBackend.h"
#include "kiln/base/Log.h"

using kiln::SdlAudioBackend;

namespace {

// Runs a test with SDL's audio driver chosen, the log captured.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    // Call it once per test and before the backend is created. A second call would save the test's
    // own driver as the old value, and TearDown would then restore the wrong one.
    void useDriver(const char* driver)
    {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        hadDriver = old != nullptr;
        // The value is copied before setenv, since the pointer from getenv may no longer be good
        // after the variable changes.
        if (old)
            oldDriver = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    void SetUp() override
    {
        oldSink = kiln::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        kiln::setLogSink(oldSink);
        // A variable that was not set before must be removed again. An empty value is not the same
        // as none.
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
        for (const auto& f : files)
            std::remove(f.c_str());
    }
    // Counts lines that contain `part`. A line holding it twice still counts once, as each
    // comparison adds 0 or 1.
    int countLogged(const std::string& part) const
    {
        int n = 0;
        for (const auto& l : logged)
            n += l.find(part) != std::string::npos;
        return n;
    }
    // Writes the bytes to a new file and remembers it for TearDown to delete. The name has no
    // extension, so only the contents tell what kind of file it is.
    std::string tempFile(const std::vector<uint8_t>& bytes)
    {
        char path[] = "/tmp/kiln-sdl-audio-XXXXXX";
        int fd = mkstemp(path);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
        files.push_back(path);
        return path;
    }
    // A mono 16-bit WAV of `seconds` of a quiet square wave.
    std::string wavFile(float seconds)
    {
        const uint32_t rate = 22050;
        // For 0.5 s this gives 11025 samples, that is 22050 bytes of sound data.
        const auto samples = static_cast<uint32_t>(rate * seconds);
        std::vector<uint8_t> b;
        // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
        // byte order.
        auto u32 = [&b](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&b](uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
        tag("RIFF");
        // The size that follows RIFF leaves out the first 8 bytes of the file: 44 header bytes - 8
        // = 36, plus two bytes per sample. For 0.5 s that is 22086.
        u32(36 + samples * 2);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        // Format 1 is plain PCM; the next field is the channel count, one for mono.
        u16(1);
        u16(1);
        u32(rate);
        // Bytes per second, 22050 * 2 = 44100. The two fields after it must agree: 2 bytes per
        // sample frame and 16 bits per sample.
        u32(rate * 2);
        u16(2);
        u16(16);
        tag("data");
        u32(samples * 2);
        // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz. The cast
        // stores -1000 as its two's complement bits, 64536.
        for (uint32_t i = 0; i < samples; ++i)
            u16((i / 50) % 2 ? 1000 : static_cast<uint16_t>(-1000));
        return tempFile(b);
    }

    bool hadDriver = false;
    std::string oldDriver;
    std::vector<std::string> logged;
    std::vector<std::string> files;
    kiln::LogSink oldSink;
};

TEST_F(SdlAudioBackendTest, WithoutADeviceItLogsOnceAndStaysSilent)
{
    // SDL has no driver of this name, so opening the device fails as on a machine without sound.
    useDriver("kiln-no-such-driver");
    std::string wav = wavFile(0.5f);
    SdlAudioBackend backend;
    EXPECT_FALSE(backend.isOpen());
    backend.playEffect(1, "a.wav", wav, true, 1, 0, 1);
    backend.playEffect(2, "a.wav", wav, false, 1, 0, 1);
    backend.playMusic("m.wav", wav, true);
    backend.pauseAllEffects();
    backend.stopEffect(1);
    backend.update(0.1f);
    EXPECT_TRUE(backend.isSilent());
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_FALSE(backend.isMusicPlaying());
    // Three sounds were asked for, but the failure is logged only once.
    EXPECT_EQ(countLogged("audio device unavailable"), 1);
}

TEST_F(SdlAudioBackendTest, PlaysPausesAndStopsOnARealMixer)
{
    useDriver("dummy");
    // Two seconds is long enough that the one-shot does not run out while the checks below expect
    // it to play.
    std::string wav = wavFile(2.0f);
    SdlAudioBackend backend;
    backend.setEffectsVolume(0.5f);
    backend.playEffect(1, "a.wav", wav, true, 1, -0.5f, 1);
    ASSERT_TRUE(backend.isOpen()) << (logged.empty() ? "" : logged.back());
    backend.playEffect(2, "a.wav", wav, false, 1, 0, 1);
    EXPECT_TRUE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));

    backend.pauseEffect(1);
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));
    backend.resumeEffect(1);
    EXPECT_TRUE(backend.isEffectPlaying(1));
    // No sound was started under 0 or 99. Stopping them must be harmless, and effect 2 must still
    // play afterwards.
    backend.stopEffect(0);
    backend.stopEffect(99);
    backend.stopEffect(1);
    backend.update(0.0f);
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_TRUE(backend.isEffectPlaying(2));
    backend.stopAllEffects();
    EXPECT_FALSE(backend.isEffectPlaying(2));

    backend.playMusic("m.wav", wav, true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    // An empty path stands for a missing file. The loop that was playing must stop even though
    // nothing can take its place.
    backend.playMusic("gone.mp3", "", true);  // missing music: silence
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.playMusic("m.wav", wav, true);
    backend.stopMusic(true);
    EXPECT_FALSE(backend.isMusicPlaying());
}

TEST_F(SdlAudioBackendTest, AnUndecodableFileIsLoggedOnceAndSilent)
{
    useDriver("dummy");
    std::string junk = tempFile({'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    SdlAudioBackend backend;
    // The log line carries the short name given here, not the path of the temporary file.
    backend.playEffect(1, "junk.mp3", junk, false, 1, 0, 1);
    backend.playEffect(2, "junk.mp3", junk, false, 1, 0, 1);
    EXPECT_FALSE(backend.isEffectPlaying(1));
    EXPECT_FALSE(backend.isEffectPlaying(2));
    EXPECT_EQ(countLogged("cannot decode sound junk.mp3"), 1);
}

}  // namespace
