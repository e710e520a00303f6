#pragma once
#include <functional>
#include <memory>
#include <string>

namespace kiln {

class AudioBackend;
class RecordingAudioBackend;

// The one door to sound. It hands out effect ids, finds the files and keeps
// the volumes; the playing itself is left to a back end (recording by
// default, so that tests and headless runs stay silent).
//
// Effect ids are non-zero and increase with every play, whether the file was
// found or not, so that callers can always stop what they started. Id 0 and
// unknown ids are ignored. A missing file is logged as "missing sound NAME"
// and the game goes on without the sound.
class AudioEngine {
public:
    using FileResolver = std::function<std::string(const std::string& name)>;

    static AudioEngine* getInstance();
    // Drops the instance and its back end (tests start afresh with it).
    static void destroyInstance();

    // Replaces the back end; nullptr installs a new recording one. A new back
    // end starts at full volume, so volumes set earlier are handed on to it.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }
    // The back end when it is the recording one, else nullptr.
    RecordingAudioBackend* getRecordingBackend() const;

    // Maps a sound name to a full path, empty when there is no such file. By
    // default the name is taken as a path and checked on disk.
    void setFileResolver(FileResolver resolver);

    // --- effects ---
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    bool isEffectPlaying(unsigned id) const;
    // Volumes are clamped to [0, 1].
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // --- background music: one at a time ---
    // Starting music replaces whatever music was there.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    // Keeps the music's data loaded unless told to release it.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // Called by the frame loop with the frame's duration.
    void update(float dt);

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

private:
    AudioEngine();
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> _backend;
    FileResolver _resolver;
    unsigned _lastId = 0;
    float _effectsVolume = 1.0f;
    float _musicVolume = 1.0f;
};

}  // namespace kiln
