/*
 * Passes the game's sound calls to the one installed back end, adding what a back end leaves to
 * its caller: a path for each file name, an id for each effect and volumes held within range. The
 * volumes are also stored here, so they outlive a change of back end. Time reaches the back end
 * only through update, which must therefore be called every frame.
 */
#include "kiln/audio/AudioEngine.h"

#include <algorithm>

#include "kiln/audio/AudioBackend.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/base/Log.h"
#include "kiln/platform/FileUtils.h"

namespace kiln {
namespace {

// Built on first use. destroyInstance empties the holder but leaves it usable, so the next
// getInstance makes a fresh engine; pointers fetched before that dangle.
std::unique_ptr<AudioEngine>& instance()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// Sounds are found like every other asset: through the search paths.
std::string fileOnDisk(const std::string& name)
{
    if (name.empty())
        return std::string();
    return FileUtils::getInstance()->fullPathForFilename(name);
}

// 1.7 becomes 1 and -0.2 becomes 0.
float clampVolume(float v)
{
    if (!(v >= 0.0f))  // NaN too
        return 0.0f;
    return std::min(v, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!instance())
        instance().reset(new AudioEngine());
    return instance().get();
}

void AudioEngine::destroyInstance() { instance().reset(); }

AudioEngine::AudioEngine()
    : _backend(std::make_unique<RecordingAudioBackend>()), _resolver(fileOnDisk)
{
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old back end is destroyed here, so pointers from getBackend or getRecordingBackend end
    // with it. A volume still at 1 is not sent on, which leaves a fresh recorder's call list
    // empty.
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    if (_effectsVolume != 1.0f)
        _backend->setEffectsVolume(_effectsVolume);
    if (_musicVolume != 1.0f)
        _backend->setMusicVolume(_musicVolume);
}

RecordingAudioBackend* AudioEngine::getRecordingBackend() const
{
    return dynamic_cast<RecordingAudioBackend*>(_backend.get());
}

void AudioEngine::setFileResolver(FileResolver resolver)
{
    // An empty function falls back to the disk lookup, so _resolver can always be called.
    _resolver = resolver ? std::move(resolver) : FileResolver(fileOnDisk);
}

std::string AudioEngine::resolve(const std::string& file) const
{
    // An empty name never reaches the resolver, but is logged as missing like a failed lookup.
    std::string path = file.empty() ? std::string() : _resolver(file);
    if (path.empty())
        log("missing sound %s", file.c_str());
    return path;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain)
{
    std::string path = resolve(file);
    // Counted up before use and even for a missing file, so the first effect gets id 1.
    if (++_lastId == 0)  // after a wrap-around, 0 still means "none"
        _lastId = 1;
    _backend->playEffect(_lastId, file, path, loop, pitch, pan, gain);
    return _lastId;
}

void AudioEngine::stopEffect(unsigned id) { _backend->stopEffect(id); }
void AudioEngine::pauseEffect(unsigned id) { _backend->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { _backend->resumeEffect(id); }
void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }
bool AudioEngine::isEffectPlaying(unsigned id) const
{
    // Id 0 is answered here without asking the back end.
    return id != 0 && _backend->isEffectPlaying(id);
}

void AudioEngine::setEffectsVolume(float volume)
{
    // The clamped value is both stored and sent, so the getter agrees with what the back end was
    // told.
    _effectsVolume = clampVolume(volume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    _backend->preloadEffect(file, resolve(file));
}

void AudioEngine::unloadEffect(const std::string& file)
{
    // Unloading what is not there is harmless, so no complaint is logged.
    _backend->unloadEffect(file, file.empty() ? std::string() : _resolver(file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    // A missing file is still passed on with an empty path; in the recording back end this ends
    // the music that was playing.
    _backend->playMusic(file, resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) { _backend->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampVolume(volume);
    _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::update(float dt) { _backend->update(dt); }

}  // namespace kiln
