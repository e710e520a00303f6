#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "SingleTon.h"

// The one front for all music and sound effects. Names are relative to
// "sound/". The stored switches "isMusicOpen" and "isSoundOpen" are read once,
// at creation, and only set the volumes: a switched-off sound still starts,
// silently.
class AudioHelp : public SingleTon<AudioHelp> {
public:
    AudioHelp();

    // --- switches and volumes ---
    bool isMusicOpen();
    bool isSoundOpen();
    // Each flips its switch, stores it and sets both volumes (music at 0.5).
    void switchMusic();
    void switchSound();
    void switchVolume();

    // --- music: changes only when another file is asked for ---
    void playBackGroundMusic(const char* name);
    void stopBackGroundMusic();
    void pauseBackGroundMusic();
    void resumeBackGroundMusic();

    // --- effects ---
    // Plays once and remembers the latest id of the name.
    void playEffect(std::string name);
    unsigned int _playEffect(std::string name);
    unsigned int _playLoopEffect(std::string name);
    std::string _getPath(std::string name);
    // One looped effect at a time: ignored while one runs, whatever the name.
    void playLoopEffect(const std::string& name);
    void stopLoopEffect();
    void pauseLoopEffect();
    void resumeLoopEffect();
    // Stops the latest play of the name.
    void stopEffect(std::string name);
    // Stops every effect but forgets no id, the looped effect's included.
    void stopAlleffect();
    // Pause or resume every effect and the music.
    void pauseEffect();
    void resumeEffect();

    // --- per-screen effect lists ---
    void registerEffectScene(std::string name);
    void removeEffectScene(std::string name);
    void resetEffect();

    // --- shortcuts: interface sounds of "sound/basic/" ---
    void playHomeEffect();
    void playNextEffect();
    void playPreviousEffect();
    void playResetEffect();
    void playStartEffect();
    void playSelectedEffect();
    void playDeleteEffect();
    void playAddEffect();
    void playCameraEffect();
    void playDrinkEffect();
    void stopDrinkEffect();
    // --- shortcuts: effects of "sound/" ---
    void playMapButtonEffect();
    void playWrongEffect();
    void playRightEffect();
    void playFryEffect();
    void stopFryEffect();
    // True when it started the sound.
    bool playFryBurnedEffect();
    void stopFryBurnedEffect();
    void playBabyEatEffect();
    void playPourMilkEffect();
    void playPourWaterEffect();
    void stopPourWaterEffect();
    void playSodaMachineEffect();
    void stopSodaMachineEffect();
    void playPourPowderEffect();
    void playAddEggEffect();
    void playOKEffect();
    void playCutEffect();

    // Forgets everything it remembers (the music, the ids, the effect
    // lists), as at the start of the process. For tests, which share one
    // process and a fresh audio engine each.
    void resetForTests();

    // --- what it remembers ---
    unsigned int getLoopEffectId() const { return loopEffectId; }
    const std::string& getCurrentMusic() const { return currentMusic; }
    const std::unordered_map<std::string, int>& getEffectIds() const { return effectIds; }
    const std::vector<std::string>& getCurrentSceneEffects() const { return currentSceneEffects; }
    const std::vector<std::string>& getPreviousSceneEffects() const { return previousSceneEffects; }

private:
    void applyVolumes(float musicOn);

    unsigned int loopEffectId = 0;
    // The full path of the music last started.
    std::string currentMusic = "nomusic";
    bool musicOpen = true;
    bool soundOpen = true;
    // Name (as the caller gave it) to the id of its latest play; 0 once stopped.
    std::unordered_map<std::string, int> effectIds;
    // Every name played since the last hand-over, repeats included.
    std::vector<std::string> currentSceneEffects;
    std::vector<std::string> previousSceneEffects;
};
