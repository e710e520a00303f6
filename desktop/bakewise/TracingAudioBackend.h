/*
 * Wraps another audio back end and owns it. Starting and stopping sounds goes through the trace,
 * while pausing, resuming, volume, preloading, unloading, queries and update are forwarded inline
 * without an event. No playback state is kept here, so the answers of isEffectPlaying() and
 * isMusicPlaying() are those of the wrapped back end.
 */
#pragma once
#include <memory>

#include "kiln/audio/AudioBackend.h"

namespace desktop {

// Puts every sound call into the trace on its way to the real back end:
// "effect" {"file", "loop", "id"} for every play, found or not;
// "stop_effect" {"id"} (null for "every effect"); "music" {"file"};
// "stop_music".
class TracingAudioBackend : public kiln::AudioBackend {
public:
    explicit TracingAudioBackend(std::unique_ptr<kiln::AudioBackend> inner);

    // The wrapper keeps ownership: the pointer must not be deleted by the caller, nor used once
    // the wrapper is gone.
    kiln::AudioBackend* getInner() const { return _inner.get(); }

    void playEffect(unsigned id, const std::string& file, const std::string& fullPath, bool loop,
                    float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override { _inner->pauseEffect(id); }
    void resumeEffect(unsigned id) override { _inner->resumeEffect(id); }
    void pauseAllEffects() override { _inner->pauseAllEffects(); }
    void resumeAllEffects() override { _inner->resumeAllEffects(); }
    void stopAllEffects() override;
    bool isEffectPlaying(unsigned id) const override { return _inner->isEffectPlaying(id); }
    void setEffectsVolume(float volume) override { _inner->setEffectsVolume(volume); }
    void preloadEffect(const std::string& file, const std::string& fullPath) override
    {
        _inner->preloadEffect(file, fullPath);
    }
    void unloadEffect(const std::string& file, const std::string& fullPath) override
    {
        _inner->unloadEffect(file, fullPath);
    }

    void playMusic(const std::string& file, const std::string& fullPath, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override { _inner->pauseMusic(); }
    void resumeMusic() override { _inner->resumeMusic(); }
    bool isMusicPlaying() const override { return _inner->isMusicPlaying(); }
    void setMusicVolume(float volume) override { _inner->setMusicVolume(volume); }

    // The wrapper has no clock of its own; dt goes straight to the inner back end.
    void update(float dt) override { _inner->update(dt); }

private:
    // The constructor puts a substitute here when it is given null, which is why the calls above
    // do not check it.
    std::unique_ptr<kiln::AudioBackend> _inner;
};

}  // namespace desktop
