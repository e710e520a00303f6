/*
 * Each traced call first emits its event to the shared trace and then passes its arguments
 * unchanged to the wrapped back end, so events stand in the order in which the calls arrived.
 */
#include "TracingAudioBackend.h"

#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/base/Trace.h"

namespace desktop {

// A null inner is replaced with a RecordingAudioBackend, so the forwarding methods can use _inner
// without testing it.
TracingAudioBackend::TracingAudioBackend(std::unique_ptr<kiln::AudioBackend> inner)
    : _inner(inner ? std::move(inner) : std::make_unique<kiln::RecordingAudioBackend>())
{
}

void TracingAudioBackend::playEffect(unsigned id, const std::string& file, const std::string& fullPath,
                                     bool loop, float pitch, float pan, float gain)
{
    // The full path, pitch, pan and gain are forwarded but left out of the event.
    kiln::Trace::getInstance()->emit("effect", {{"file", file}, {"loop", loop}, {"id", id}});
    _inner->playEffect(id, file, fullPath, loop, pitch, pan, gain);
}

void TracingAudioBackend::stopEffect(unsigned id)
{
    kiln::Trace::getInstance()->emit("stop_effect", {{"id", id}});
    _inner->stopEffect(id);
}

void TracingAudioBackend::stopAllEffects()
{
    kiln::Trace::getInstance()->emit("stop_effect", {{"id", nullptr}});
    _inner->stopAllEffects();
}

void TracingAudioBackend::playMusic(const std::string& file, const std::string& fullPath, bool loop)
{
    kiln::Trace::getInstance()->emit("music", {{"file", file}});
    _inner->playMusic(file, fullPath, loop);
}

void TracingAudioBackend::stopMusic(bool releaseData)
{
    kiln::Trace::getInstance()->emit("stop_music");
    _inner->stopMusic(releaseData);
}

}  // namespace desktop
