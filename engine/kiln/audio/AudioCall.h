#pragma once
#include <string>

namespace kiln {

// One call as the recording back end saw it.
struct AudioCall {
    enum class Op {
        PlayEffect,
        StopEffect,
        PauseEffect,
        ResumeEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        SetEffectsVolume,
        PreloadEffect,
        UnloadEffect,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
    };

    Op op = Op::PlayEffect;
    std::string file;      // the name the caller gave
    std::string fullPath;  // where it was found; empty when missing
    bool loop = false;
    // The volume set, or for a play the loudness it starts at (effects
    // volume × gain, or the music volume).
    float volume = 0;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    bool releaseData = false;  // stopping the music
    unsigned id = 0;           // effect operations: the id given or returned

    bool missing() const { return fullPath.empty(); }
    static const char* opName(Op op);
};

}  // namespace kiln
