/*
 * Keeps two things side by side: a log of calls and a small model of the sounds they would
 * produce. Each operation is logged first and then applied to the model, so calls that change
 * nothing, such as stopping an unknown id, still show in the log. Effects live in a map by id and
 * music in a single slot. Both run down their remaining seconds in advance, the only place where a
 * sound ends by itself.
 */
#include "kiln/audio/RecordingAudioBackend.h"

namespace kiln {

// The reference points into _calls and holds only until the next record, so callers fill in the
// remaining fields at once.
AudioCall& RecordingAudioBackend::record(AudioCall::Op op, unsigned id)
{
    AudioCall call;
    call.op = op;
    call.id = id;
    _calls.push_back(call);
    return _calls.back();
}

float RecordingAudioBackend::lengthOf(const std::string& file) const
{
    // Read when a sound starts, so changing a length later does not affect one already running.
    auto it = _lengths.find(file);
    return it == _lengths.end() ? _defaultLength : it->second;
}

void RecordingAudioBackend::setClipLength(const std::string& file, float seconds)
{
    _lengths[file] = seconds;
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& file,
                                       const std::string& fullPath, bool loop, float pitch,
                                       float pan, float gain)
{
    AudioCall& call = record(AudioCall::Op::PlayEffect, id);
    call.file = file;
    call.fullPath = fullPath;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Effects volume 0.5 with gain 0.8 is logged as 0.4. Later volume changes do not alter this
    // entry.
    call.volume = _effectsVolume * gain;
    if (fullPath.empty() || id == 0)
        return;
    Clip clip;
    clip.file = file;
    clip.loop = loop;
    clip.active = true;
    clip.remaining = lengthOf(file);
    // Playing an id that is still present starts it over, unpaused and at full length.
    _effects[id] = clip;
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    record(AudioCall::Op::StopEffect, id);
    _effects.erase(id);
}

void RecordingAudioBackend::pauseEffect(unsigned id)
{
    record(AudioCall::Op::PauseEffect, id);
    // Uses find because operator[] would create an entry for an unknown id, which would then count
    // as an effect.
    auto it = _effects.find(id);
    if (it != _effects.end())
        it->second.paused = true;
}

void RecordingAudioBackend::resumeEffect(unsigned id)
{
    record(AudioCall::Op::ResumeEffect, id);
    auto it = _effects.find(id);
    if (it != _effects.end())
        it->second.paused = false;
}

void RecordingAudioBackend::pauseAllEffects()
{
    record(AudioCall::Op::PauseAllEffects);
    // Marks only the effects present now; one started afterwards plays unpaused.
    for (auto& entry : _effects)
        entry.second.paused = true;
}

void RecordingAudioBackend::resumeAllEffects()
{
    record(AudioCall::Op::ResumeAllEffects);
    for (auto& entry : _effects)
        entry.second.paused = false;
}

void RecordingAudioBackend::stopAllEffects()
{
    record(AudioCall::Op::StopAllEffects);
    _effects.clear();
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const
{
    auto it = _effects.find(id);
    // Finished and stopped effects have been erased, so being in the map and not paused is enough.
    return it != _effects.end() && !it->second.paused;
}

bool RecordingAudioBackend::isEffectPaused(unsigned id) const
{
    auto it = _effects.find(id);
    return it != _effects.end() && it->second.paused;
}

std::vector<unsigned> RecordingAudioBackend::playingEffects() const
{
    std::vector<unsigned> ids;
    for (const auto& entry : _effects)
        if (!entry.second.paused)
            ids.push_back(entry.first);
    return ids;
}

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    record(AudioCall::Op::SetEffectsVolume).volume = volume;
    _effectsVolume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& file, const std::string& fullPath)
{
    AudioCall& call = record(AudioCall::Op::PreloadEffect);
    call.file = file;
    call.fullPath = fullPath;
    // A missing file is logged but does not count as preloaded.
    if (!fullPath.empty())
        _preloaded.insert(file);
}

void RecordingAudioBackend::unloadEffect(const std::string& file, const std::string& fullPath)
{
    AudioCall& call = record(AudioCall::Op::UnloadEffect);
    call.file = file;
    call.fullPath = fullPath;
    _preloaded.erase(file);
}

void RecordingAudioBackend::playMusic(const std::string& file, const std::string& fullPath,
                                      bool loop)
{
    AudioCall& call = record(AudioCall::Op::PlayMusic);
    call.file = file;
    call.fullPath = fullPath;
    call.loop = loop;
    call.volume = _musicVolume;
    // The slot is overwritten even when the file is missing: the earlier music ends, musicFile
    // reports the new name, and nothing is active or loaded.
    _music.file = file;
    _music.loop = loop;
    _music.paused = false;
    _music.active = !fullPath.empty();
    _music.loaded = _music.active;
    _music.remaining = lengthOf(file);
}

void RecordingAudioBackend::stopMusic(bool releaseData)
{
    record(AudioCall::Op::StopMusic).releaseData = releaseData;
    // The file name stays for musicFile, and the data counts as loaded unless its release was
    // asked for.
    _music.active = false;
    _music.paused = false;
    if (releaseData)
        _music.loaded = false;
}

void RecordingAudioBackend::pauseMusic()
{
    record(AudioCall::Op::PauseMusic);
    if (_music.active)
        _music.paused = true;
}

void RecordingAudioBackend::resumeMusic()
{
    record(AudioCall::Op::ResumeMusic);
    _music.paused = false;
}

bool RecordingAudioBackend::isMusicPlaying() const { return _music.active && !_music.paused; }

void RecordingAudioBackend::setMusicVolume(float volume)
{
    record(AudioCall::Op::SetMusicVolume).volume = volume;
    _musicVolume = volume;
}

// A 1 s clip stepped twice by 0.6 has 0.4 left, then -0.2, and ends. Looping clips return early
// and last until stopped or replaced; paused ones keep their remaining time.
void RecordingAudioBackend::advanceClip(Clip& clip, float dt)
{
    if (!clip.active || clip.paused || clip.loop)
        return;
    clip.remaining -= dt;
    if (clip.remaining <= 0)
        clip.active = false;
}

void RecordingAudioBackend::advance(float dt)
{
    // Time never runs backward, and a clip of length zero lasts until the first positive step.
    if (dt <= 0)
        return;
    for (auto it = _effects.begin(); it != _effects.end();) {
        advanceClip(it->second, dt);
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        it = it->second.active ? std::next(it) : _effects.erase(it);
    }
    // Music that runs out becomes inactive but stays loaded.
    advanceClip(_music, dt);
}

// Returns copies, which remain valid after clear or further calls.
std::vector<AudioCall> RecordingAudioBackend::callsOf(AudioCall::Op op) const
{
    std::vector<AudioCall> out;
    for (const auto& call : _calls)
        if (call.op == op)
            out.push_back(call);
    return out;
}

std::vector<std::string> RecordingAudioBackend::playedFiles() const
{
    std::vector<std::string> files;
    // Includes sounds whose file was missing, since their play calls are logged too.
    for (const auto& call : _calls)
        if (call.op == AudioCall::Op::PlayEffect || call.op == AudioCall::Op::PlayMusic)
            files.push_back(call.file);
    return files;
}

}  // namespace kiln
