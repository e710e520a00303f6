#pragma once
#include <memory>
#include <string>

#include "kiln/audio/AudioBackend.h"

namespace kiln {

// Real sound through SDL2_mixer (WAV, OGG and MP3). The device is opened on
// the first play or preload. When it cannot be opened (no sound card, as on
// build machines) that is logged once and the back end stays silent: calls
// are accepted and nothing plays. Pitch is not supported by the mixer and is
// ignored; pan moves the effect between the speakers.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void playEffect(unsigned id, const std::string& file, const std::string& fullPath, bool loop,
                    float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file, const std::string& fullPath) override;
    void unloadEffect(const std::string& file, const std::string& fullPath) override;

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void update(float dt) override;

    // True once the device is open; false before the first play and when
    // opening failed.
    bool isOpen() const;
    // True when opening the device failed: everything is silent from then on.
    bool isSilent() const;

private:
    struct State;
    bool ensureOpen();
    int channelOf(unsigned id) const;
    std::unique_ptr<State> _s;
};

}  // namespace kiln
