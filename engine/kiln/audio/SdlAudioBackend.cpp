/*
 * Plays sound effects and one music track through SDL2_mixer, opening the device on demand.
 * Callers name effects by id; one table maps an id to its mixer channel and another maps a channel
 * back to its owner, and an id resolves only while both agree. Playing fills these tables, the
 * per-effect controls look ids up in them, and the regular update clears entries whose sound has
 * ended. Decoded effects are cached by full path until unloaded or the back end is destroyed,
 * while volumes set before the device opens are kept and applied later.
 */
#include "kiln/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "kiln/base/Log.h"

namespace kiln {

struct SdlAudioBackend::State {
    enum class Device { Closed, Open, Failed };
    Device device = Device::Closed;
    bool sdlAudioInited = false;
    std::map<std::string, Mix_Chunk*> chunks;  // by full path
    std::set<std::string> badFiles;            // logged once each
    std::vector<unsigned> channelOwner;        // effect id per channel, 0 = none
    std::map<unsigned, int> channels;          // effect id -> channel
    std::map<unsigned, float> gains;           // effect id -> its own gain
    Mix_Music* music = nullptr;
    std::string musicPath;
    float effectsVolume = 1;
    float musicVolume = 1;
};

namespace {
// Scales a gain to the mixer's range of 0 to 128: 0.5 gives 64, and 1.5 gives 192, cut to 128. The
// lower clamp matters because the mixer takes a negative volume as a query and would leave the
// level unchanged.
int mixerVolume(float v)
{
    long level = std::lround(v * MIX_MAX_VOLUME);
    return static_cast<int>(level < 0 ? 0 : (level > MIX_MAX_VOLUME ? MIX_MAX_VOLUME : level));
}
}  // namespace

SdlAudioBackend::SdlAudioBackend() : _s(std::make_unique<State>()) {}

SdlAudioBackend::~SdlAudioBackend()
{
    if (_s->device == State::Device::Open) {
        // Channels and music are halted before their data is freed, and the data is freed before
        // the device closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (_s->music)
            Mix_FreeMusic(_s->music);
        for (auto& entry : _s->chunks)
            Mix_FreeChunk(entry.second);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Tracked apart from the device state because the subsystem may have started even though
    // opening the mixer failed.
    if (_s->sdlAudioInited)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::isOpen() const { return _s->device == State::Device::Open; }
bool SdlAudioBackend::isSilent() const { return _s->device == State::Device::Failed; }

bool SdlAudioBackend::ensureOpen()
{
    if (_s->device != State::Device::Closed)
        return _s->device == State::Device::Open;
    // Set before trying, so that each early return below leaves the state at Failed and later
    // calls give up at once instead of retrying.
    _s->device = State::Device::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio device unavailable (%s); sound is off", SDL_GetError());
        return false;
    }
    _s->sdlAudioInited = true;
    int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio device unavailable (%s); sound is off", Mix_GetError());
        Mix_Quit();
        return false;
    }
    if (!(decoders & MIX_INIT_MP3))
        log("audio: no MP3 decoder, MP3 sounds stay silent");
    int count = Mix_AllocateChannels(kChannels);
    _s->channelOwner.assign(static_cast<size_t>(count > 0 ? count : 0), 0u);
    Mix_VolumeMusic(mixerVolume(_s->musicVolume));
    _s->device = State::Device::Open;
    return true;
}

// Gives the channel the effect still owns, or -1 for an id that is unknown or has lost its
// channel; callers then skip the mixer call.
int SdlAudioBackend::channelOf(unsigned id) const
{
    auto it = _s->channels.find(id);
    if (it == _s->channels.end())
        return -1;
    int channel = it->second;
    // A finished effect's channel may have been taken by a newer one.
    if (channel < 0 || static_cast<size_t>(channel) >= _s->channelOwner.size() ||
        _s->channelOwner[static_cast<size_t>(channel)] != id)
        return -1;
    return channel;
}

void SdlAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                                 bool loop, float pitch, float pan, float gain)
{
    if (id == 0 || fullPath.empty() || !ensureOpen())
        return;
    // This inserts a null entry for a new path. It is erased again if decoding fails, so the cache
    // holds no null chunk; the reference is dead after that erase.
    Mix_Chunk*& chunk = _s->chunks[fullPath];
    if (!chunk) {
        chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) {
            _s->chunks.erase(fullPath);
            if (_s->badFiles.insert(fullPath).second)
                log("cannot decode sound %s: %s", file.c_str(), Mix_GetError());
            return;
        }
    }
    // Channel -1 asks for the first free one. The loop argument counts repeats: -1 is endless, 0
    // plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("no free sound channel for %s", file.c_str());
        return;
    }
    auto slot = static_cast<size_t>(channel);
    if (slot >= _s->channelOwner.size())
        _s->channelOwner.resize(slot + 1, 0u);
    // The slot's last effect has ended but update has not cleared it yet; its entries go now so
    // the tables stay in step.
    if (unsigned previous = _s->channelOwner[slot]) {
        _s->channels.erase(previous);
        _s->gains.erase(previous);
    }
    _s->channelOwner[slot] = id;
    _s->channels[id] = channel;
    _s->gains[id] = gain;
    Mix_Volume(channel, mixerVolume(_s->effectsVolume * gain));
    // Pan -1 is all left, 1 all right; both sides at full undoes panning.
    float p = pan < -1 ? -1 : (pan > 1 ? 1 : pan);
    // Only the side away from the pan is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives 255 and 0.
    auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
    auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioBackend::stopEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned id)
{
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_Resume(channel);
}

void SdlAudioBackend::pauseAllEffects()
{
    if (isOpen())
        Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects()
{
    if (isOpen())
        Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects()
{
    if (isOpen())
        Mix_HaltChannel(-1);
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const
{
    int channel = channelOf(id);
    // A paused channel still counts as playing for the mixer, hence the second test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    _s->effectsVolume = volume;
    if (!isOpen())
        return;
    // Effects keep their own gain under the common volume: 0.5 with a gain of 0.5 gives level 32.
    for (const auto& entry : _s->channels)
        if (channelOf(entry.first) >= 0)
            Mix_Volume(entry.second, mixerVolume(volume * _s->gains[entry.first]));
}

void SdlAudioBackend::preloadEffect(const std::string& file, const std::string& fullPath)
{
    if (fullPath.empty() || !ensureOpen() || _s->chunks.count(fullPath))
        return;
    if (Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str()))
        _s->chunks[fullPath] = chunk;
    else if (_s->badFiles.insert(fullPath).second)
        log("cannot decode sound %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::unloadEffect(const std::string& file, const std::string& fullPath)
{
    auto it = _s->chunks.find(fullPath);
    if (it == _s->chunks.end())
        return;
    // A chunk must not be freed while a channel still plays it.
    for (size_t channel = 0; channel < _s->channelOwner.size(); ++channel)
        if (Mix_GetChunk(static_cast<int>(channel)) == it->second)
            Mix_HaltChannel(static_cast<int>(channel));
    Mix_FreeChunk(it->second);
    _s->chunks.erase(it);
}

void SdlAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop)
{
    if (!ensureOpen())
        return;
    Mix_HaltMusic();
    // An empty path just stops the current track; its data stays loaded.
    if (fullPath.empty())
        return;
    if (!_s->music || _s->musicPath != fullPath) {
        if (_s->music)
            Mix_FreeMusic(_s->music);
        _s->music = Mix_LoadMUS(fullPath.c_str());
        // A failed load leaves no track and no path, so the next call tries the file again.
        _s->musicPath = _s->music ? fullPath : std::string();
        if (!_s->music) {
            if (_s->badFiles.insert(fullPath).second)
                log("cannot decode music %s: %s", file.c_str(), Mix_GetError());
            return;
        }
    }
    Mix_VolumeMusic(mixerVolume(_s->musicVolume));
    // Unlike the effect call, this argument counts plays, not repeats, so 1 plays the track once.
    if (Mix_PlayMusic(_s->music, loop ? -1 : 1) != 0)
        log("cannot play music %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopMusic(bool releaseData)
{
    if (!isOpen())
        return;
    Mix_HaltMusic();
    if (releaseData && _s->music) {
        Mix_FreeMusic(_s->music);
        _s->music = nullptr;
        _s->musicPath.clear();
    }
}

void SdlAudioBackend::pauseMusic()
{
    if (isOpen())
        Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic()
{
    if (isOpen())
        Mix_ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const
{
    return isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setMusicVolume(float volume)
{
    _s->musicVolume = volume;
    if (isOpen())
        Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::update(float dt)
{
    if (!isOpen())
        return;
    // Forget effects that have ended so their ids stop resolving.
    for (auto it = _s->channels.begin(); it != _s->channels.end();) {
        int channel = channelOf(it->first);
        if (channel >= 0 && Mix_Playing(channel)) {
            ++it;
            continue;
        }
        // When a newer effect has taken the slot, channelOf gives -1 and the slot must keep its
        // new owner.
        if (channel >= 0)
            _s->channelOwner[static_cast<size_t>(channel)] = 0;
        _s->gains.erase(it->first);
        it = _s->channels.erase(it);
    }
}

}  // namespace kiln
