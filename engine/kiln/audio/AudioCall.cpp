/*
 * Gives each recorded operation the name of the AudioBackend method it came from, as a string
 * literal that callers must not free.
 */
#include "kiln/audio/AudioCall.h"

namespace kiln {

const char* AudioCall::opName(Op op)
{
    // There is no default label, so a compiler can warn when a new Op has no case here.
    switch (op) {
    case Op::PlayEffect: return "playEffect";
    case Op::StopEffect: return "stopEffect";
    case Op::PauseEffect: return "pauseEffect";
    case Op::ResumeEffect: return "resumeEffect";
    case Op::PauseAllEffects: return "pauseAllEffects";
    case Op::ResumeAllEffects: return "resumeAllEffects";
    case Op::StopAllEffects: return "stopAllEffects";
    case Op::SetEffectsVolume: return "setEffectsVolume";
    case Op::PreloadEffect: return "preloadEffect";
    case Op::UnloadEffect: return "unloadEffect";
    case Op::PlayMusic: return "playMusic";
    case Op::StopMusic: return "stopMusic";
    case Op::PauseMusic: return "pauseMusic";
    case Op::ResumeMusic: return "resumeMusic";
    case Op::SetMusicVolume: return "setMusicVolume";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace kiln
