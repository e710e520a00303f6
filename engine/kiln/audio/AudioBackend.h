#pragma once
#include <string>

namespace kiln {

// What actually makes (or pretends to make) the sound. The AudioEngine hands
// out the effect ids, resolves file names and keeps the volumes; a back end
// only plays. `fullPath` is empty when the file could not be found: the call
// still reaches the back end so that it can be recorded, but nothing plays.
// Unknown ids (0 included) are ignored by every back end.
class AudioBackend {
public:
    virtual ~AudioBackend();

    virtual void playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                            bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // True while the effect sounds: started, not paused, not stopped, not over.
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& file, const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& file, const std::string& fullPath) = 0;

    virtual void playMusic(const std::string& file, const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while music sounds: started, not paused, not stopped, not over.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Called once a frame with the frame's duration.
    virtual void update(float dt) = 0;
};

}  // namespace kiln
