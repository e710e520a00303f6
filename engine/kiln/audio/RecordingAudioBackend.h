#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiln/audio/AudioBackend.h"
#include "kiln/audio/AudioCall.h"

namespace kiln {

// The silent back end of tests and headless runs. It records every call in
// order and models what would be heard: which effects play, which are
// paused, and the music. A sound that does not loop ends once `update` has
// advanced past its length (1 s unless told otherwise). A sound whose file
// was missing is recorded but never plays.
class RecordingAudioBackend : public AudioBackend {
public:
    static constexpr float kDefaultClipLength = 1.0f;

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

    void update(float dt) override { advance(dt); }

    // --- for tests ---
    // Lets time pass: sounds that do not loop end when their length is used up.
    void advance(float dt);
    // The length of a sound, looked up by the name the caller gave.
    void setClipLength(const std::string& file, float seconds);
    void setDefaultClipLength(float seconds) { _defaultLength = seconds; }

    const std::vector<AudioCall>& calls() const { return _calls; }
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    // The names of every effect and music started, in order.
    std::vector<std::string> playedFiles() const;
    // Forgets the record; what plays goes on playing.
    void clear() { _calls.clear(); }

    bool isEffectPaused(unsigned id) const;
    // Ids of the effects that sound now, in increasing order.
    std::vector<unsigned> playingEffects() const;
    bool isMusicPaused() const { return _music.active && _music.paused; }
    // The music last started (even when it has stopped since); "" if none.
    const std::string& musicFile() const { return _music.file; }
    bool isMusicLoaded() const { return _music.loaded; }
    bool isPreloaded(const std::string& file) const { return _preloaded.count(file) != 0; }
    float effectsVolume() const { return _effectsVolume; }
    float musicVolume() const { return _musicVolume; }

private:
    struct Clip {
        std::string file;
        bool loop = false;
        bool active = false;
        bool paused = false;
        float remaining = 0;
    };
    float lengthOf(const std::string& file) const;
    static void advanceClip(Clip& clip, float dt);
    AudioCall& record(AudioCall::Op op, unsigned id = 0);

    std::vector<AudioCall> _calls;
    std::map<unsigned, Clip> _effects;  // effects still playing or paused
    struct Music : Clip {
        bool loaded = false;
    } _music;
    std::map<std::string, float> _lengths;
    std::set<std::string> _preloaded;
    float _defaultLength = kDefaultClipLength;
    float _effectsVolume = 1;
    float _musicVolume = 1;
};

}  // namespace kiln
