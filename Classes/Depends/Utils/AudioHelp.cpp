/*
 * Turns sound names into paths under "sound/", hands them to the audio engine and keeps the ids
 * needed to stop them later. Ids live in three places: effectIds by name for playEffect,
 * loopEffectId for the single looped effect, and file-level variables for the shortcuts that can
 * be stopped. In all of them 0 means that no sound is held. playEffect also lists its names per
 * screen: registerEffectScene hands the list over, removeEffectScene stops what is on it, and
 * resetEffect drops it.
 */
#include "Depends/Utils/AudioHelp.h"

#include "kiln/audio/AudioEngine.h"
#include "kiln/base/Log.h"
#include "kiln/platform/UserDefault.h"

using namespace kiln;

namespace {

// Open music starts at 0.8 and goes to 0.5 once either switch has been flipped, the one for sound
// included.
constexpr float kMusicVolumeAtStart = 0.8f;
constexpr float kMusicVolumeAfterSwitch = 0.5f;
constexpr float kEffectsVolume = 1.0f;

// The sounds of a few shortcuts are kept per process, not per instance.
unsigned int drinkEffectId = 0;
unsigned int fryEffectId = 0;
unsigned int fryBurnedEffectId = 0;
unsigned int pourWaterEffectId = 0;
unsigned int sodaMachineEffectId = 0;

AudioEngine* engine() { return AudioEngine::getInstance(); }

// Expects the full path, "sound/" included, whereas _playEffect and _playLoopEffect take the bare
// name and add the folder themselves.
unsigned int playOnce(const std::string& path)
{
    return engine()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

unsigned int playLooped(const std::string& path)
{
    return engine()->playEffect(path, true, 1.0f, 0.0f, 1.0f);
}

}  // namespace

AudioHelp::AudioHelp()
{
    UserDefault* settings = UserDefault::getInstance();
    soundOpen = settings->getBoolForKey("isSoundOpen", true);
    musicOpen = settings->getBoolForKey("isMusicOpen", true);
    // Has to follow both reads, since the volumes are worked out from the two switches.
    applyVolumes(kMusicVolumeAtStart);
}

// A closed switch gives volume 0. With music open and sound closed at creation, for instance, the
// engine gets 0.8 for music and 0 for effects.
void AudioHelp::applyVolumes(float musicOn)
{
    engine()->setBackgroundMusicVolume(musicOpen ? musicOn : 0.0f);
    engine()->setEffectsVolume(soundOpen ? kEffectsVolume : 0.0f);
}

// --- switches ---

bool AudioHelp::isMusicOpen() { return musicOpen; }

bool AudioHelp::isSoundOpen() { return soundOpen; }

void AudioHelp::switchMusic()
{
    musicOpen = !musicOpen;
    UserDefault::getInstance()->setBoolForKey("isMusicOpen", musicOpen);
    UserDefault::getInstance()->flush();
    applyVolumes(kMusicVolumeAfterSwitch);
}

void AudioHelp::switchSound()
{
    soundOpen = !soundOpen;
    UserDefault::getInstance()->setBoolForKey("isSoundOpen", soundOpen);
    UserDefault::getInstance()->flush();
    applyVolumes(kMusicVolumeAfterSwitch);
}

// Flips the two switches independently and does not bring them to a common state: music on with
// sound off becomes music off with sound on.
void AudioHelp::switchVolume()
{
    switchMusic();
    switchSound();
}

// --- music ---

void AudioHelp::playBackGroundMusic(const char* name)
{
    // A null name is replaced first, because building a std::string from a null pointer is
    // undefined behaviour.
    std::string path = _getPath(name ? name : "");
    // Full paths are compared. The initial "nomusic" lacks the "sound/" prefix, so it equals no
    // requested path and the first request goes through to the engine.
    if (path == currentMusic)
        return;
    currentMusic = path;
    if (engine()->isBackgroundMusicPlaying())
        engine()->stopBackgroundMusic(false);
    engine()->playBackgroundMusic(path, true);
}

void AudioHelp::stopBackGroundMusic() { engine()->stopBackgroundMusic(false); }

void AudioHelp::pauseBackGroundMusic() { engine()->pauseBackgroundMusic(); }

void AudioHelp::resumeBackGroundMusic() { engine()->resumeBackgroundMusic(); }

// --- effects ---

void AudioHelp::playEffect(std::string name)
{
    unsigned int id = _playEffect(name);
    log("=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), static_cast<int>(id));
    // The key is the bare name, so stopEffect must be given the same spelling: "cut.mp3", not
    // "sound/cut.mp3".
    effectIds[name] = static_cast<int>(id);
    log("===%s==", std::to_string(effectIds[name]).c_str());
    currentSceneEffects.push_back(name);
}

// Records nothing: a caller that wants to stop the sound must keep the returned id. Shortcuts that
// play through here are therefore out of reach of stopEffect and the per-screen lists.
unsigned int AudioHelp::_playEffect(std::string name)
{
    log("========Volume=====%f=======", static_cast<double>(engine()->getEffectsVolume()));
    return playOnce(_getPath(name));
}

unsigned int AudioHelp::_playLoopEffect(std::string name) { return playLooped(_getPath(name)); }

std::string AudioHelp::_getPath(std::string name) { return "sound/" + name; }

void AudioHelp::playLoopEffect(const std::string& name)
{
    if (loopEffectId != 0)
        return;
    loopEffectId = playLooped(_getPath(name));
}

void AudioHelp::stopLoopEffect()
{
    if (loopEffectId == 0)
        return;
    engine()->stopEffect(loopEffectId);
    // Clearing the id is what lets playLoopEffect start a sound again.
    loopEffectId = 0;
}

void AudioHelp::pauseLoopEffect() { engine()->pauseEffect(loopEffectId); }

void AudioHelp::resumeLoopEffect() { engine()->resumeEffect(loopEffectId); }

void AudioHelp::stopEffect(std::string name)
{
    auto entry = effectIds.find(name);
    if (entry == effectIds.end())
        return;
    log("=%s==%s==%d", __PRETTY_FUNCTION__, name.c_str(), entry->second);
    // A per-screen list may hold a name twice. The first call stops the sound and sets its id to
    // 0, and the second ends here.
    if (entry->second == 0)
        return;
    engine()->stopEffect(static_cast<unsigned int>(entry->second));
    entry->second = 0;
}

void AudioHelp::stopAlleffect() { engine()->stopAllEffects(); }

void AudioHelp::pauseEffect()
{
    engine()->pauseAllEffects();
    engine()->pauseBackgroundMusic();
}

void AudioHelp::resumeEffect()
{
    engine()->resumeAllEffects();
    engine()->resumeBackgroundMusic();
}

// --- per-screen effect lists ---

void AudioHelp::registerEffectScene(std::string name)
{
    log("===%s", name.c_str());
    // An empty list is not handed over. After effects a and b, one call makes them the previous
    // list; a second call with nothing played in between leaves a and b there.
    if (!currentSceneEffects.empty())
        previousSceneEffects = currentSceneEffects;
    currentSceneEffects.clear();
}

// Works on the list handed over by the last registerEffectScene, whatever name is passed, so that
// call has to come first. The list itself stays until resetEffect or the next hand-over.
void AudioHelp::removeEffectScene(std::string name)
{
    for (const std::string& effect : previousSceneEffects)
        stopEffect(effect);
}

void AudioHelp::resetEffect() { previousSceneEffects.clear(); }

// --- shortcuts: interface sounds ---

void AudioHelp::playHomeEffect() { playOnce("sound/basic/select.mp3"); }

void AudioHelp::playNextEffect() { playOnce("sound/basic/next.mp3"); }

void AudioHelp::playPreviousEffect() { playOnce("sound/basic/previous.mp3"); }

void AudioHelp::playResetEffect() { playOnce("sound/basic/reset.mp3"); }

void AudioHelp::playStartEffect() { playOnce("sound/basic/start.mp3"); }

void AudioHelp::playSelectedEffect() { playOnce("sound/basic/select.mp3"); }

void AudioHelp::playDeleteEffect() { playOnce("sound/basic/delete.mp3"); }

void AudioHelp::playAddEffect() { playOnce("sound/basic/add.mp3"); }

void AudioHelp::playCameraEffect() { playOnce("sound/basic/camera.mp3"); }

void AudioHelp::playDrinkEffect()
{
    // A held id blocks a second loop until stopDrinkEffect clears it, so repeated calls don't
    // stack copies of the sound.
    if (drinkEffectId > 0)
        return;
    drinkEffectId = playLooped("sound/basic/drink.mp3");
}

void AudioHelp::stopDrinkEffect()
{
    engine()->stopEffect(drinkEffectId);
    drinkEffectId = 0;
}

// --- shortcuts: effects ---

void AudioHelp::playMapButtonEffect() { _playEffect("button.mp3"); }

void AudioHelp::playWrongEffect() { _playEffect("puzzle_wrong.mp3"); }

void AudioHelp::playRightEffect() { _playEffect("puzzle_right.mp3"); }

void AudioHelp::playFryEffect()
{
    if (fryEffectId == 0)
        fryEffectId = _playLoopEffect("fry.mp3");
}

void AudioHelp::stopFryEffect()
{
    if (fryEffectId == 0)
        return;
    engine()->stopEffect(fryEffectId);
    fryEffectId = 0;
}

// Plays once, yet the id stays set after the sound has run out. Until stopFryBurnedEffect is
// called, further calls return false and play nothing, which lets a caller ask repeatedly and hear
// the voice once.
bool AudioHelp::playFryBurnedEffect()
{
    if (fryBurnedEffectId != 0)
        return false;
    fryBurnedEffectId = _playEffect("vo_burned.mp3");
    return true;
}

void AudioHelp::stopFryBurnedEffect()
{
    if (fryBurnedEffectId == 0)
        return;
    engine()->stopEffect(fryBurnedEffectId);
    fryBurnedEffectId = 0;
}

void AudioHelp::playBabyEatEffect() { _playEffect("baby_eat.mp3"); }

void AudioHelp::playPourMilkEffect() { _playEffect("add_water.mp3"); }

void AudioHelp::playPourWaterEffect()
{
    // Held like the burned voice: it can't be played again before stopPourWaterEffect.
    // playPourMilkEffect uses the same file without this guard, so its plays may overlap.
    if (pourWaterEffectId == 0)
        pourWaterEffectId = _playEffect("add_water.mp3");
}

void AudioHelp::stopPourWaterEffect()
{
    if (pourWaterEffectId == 0)
        return;
    engine()->stopEffect(pourWaterEffectId);
    pourWaterEffectId = 0;
}

void AudioHelp::playSodaMachineEffect()
{
    if (sodaMachineEffectId == 0)
        sodaMachineEffectId = playLooped("sound/soda2.mp3");
}

void AudioHelp::stopSodaMachineEffect()
{
    if (sodaMachineEffectId == 0)
        return;
    engine()->stopEffect(sodaMachineEffectId);
    sodaMachineEffectId = 0;
}

void AudioHelp::playPourPowderEffect() { _playEffect("add_powder.mp3"); }

void AudioHelp::playAddEggEffect() { _playEffect("crack_egg.mp3"); }

void AudioHelp::playOKEffect() { _playEffect("corndogOK.mp3"); }

void AudioHelp::playCutEffect() { _playEffect("cut.mp3"); }

void AudioHelp::resetForTests()
{
    loopEffectId = 0;
    // Same value as at construction, so the next playBackGroundMusic is not taken for a repeat.
    currentMusic = "nomusic";
    effectIds.clear();
    currentSceneEffects.clear();
    previousSceneEffects.clear();
}
