/*
 * Drives AudioHelp against an audio engine whose backend records the calls made to it, and judges
 * it by those calls, their ids and the volumes left behind. Sounds go three ways: effects played
 * by name enter an id map and the current scene's list, the looped effect has one id of its own,
 * and the shortcuts enter neither record. Two things outlive an AudioHelp object: the stored
 * switches, and the ids of certain shortcut sounds, which the fixture therefore releases before
 * each test. Most tests create their own object; the last goes through the shared instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Depends/Utils/AudioHelp.h"
#include "../../GameServiceTest.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/platform/UserDefault.h"

using kiln::AudioCall;
using kiln::AudioEngine;
using kiln::RecordingAudioBackend;
using kiln::UserDefault;
using Op = AudioCall::Op;

namespace {

class AudioHelpTest : public GameServiceTest {
protected:
    void SetUp() override
    {
        GameServiceTest::SetUp();
        // Every sound exists, so that what starts is heard.
        AudioEngine::getInstance()->setFileResolver(
            [](const std::string& name) { return "/sounds/" + name; });
        // The shortcuts' sounds are kept per process: let go of any a
        // previous test left.
        AudioHelp quiet;
        // A new object can stop sounds that another one started, because the ids of these
        // shortcuts do not belong to the object. Without these stops, a sound left by one test
        // would keep the same shortcut silent in the next.
        quiet.stopDrinkEffect();
        quiet.stopFryEffect();
        quiet.stopFryBurnedEffect();
        quiet.stopPourWaterEffect();
        quiet.stopSodaMachineEffect();
        // This has to come last: the stops above can reach the backend themselves, and the tests
        // count StopEffect calls from zero.
        rec()->clear();
    }

    RecordingAudioBackend* rec() { return AudioEngine::getInstance()->getRecordingBackend(); }
    // The calls of one kind in the order they were made, so back() is the latest. Calling back(),
    // as lastId() does, needs at least one such call in the record.
    std::vector<AudioCall> calls(Op op) { return rec()->callsOf(op); }
    // The sound id handed out by the latest effect play.
    unsigned lastId() { return calls(Op::PlayEffect).back().id; }
    // The names as AudioHelp passes them to the engine, with "sound/" in front, not the paths the
    // resolver makes of them.
    std::vector<std::string> musicStarted()
    {
        std::vector<std::string> files;
        for (const AudioCall& call : calls(Op::PlayMusic))
            files.push_back(call.file);
        return files;
    }
};

struct SwitchCase {
    const char* stored;  // which switches are stored as off
    bool musicOff, soundOff;
    float music, effects;
};

TEST_F(AudioHelpTest, CreationReadsTheSwitchesIntoTheVolumes)
{
    const SwitchCase cases[] = {
        {"none", false, false, 0.8f, 1.0f},
        {"music", true, false, 0.0f, 1.0f},
        {"sound", false, true, 0.8f, 0.0f},
    };
    for (const SwitchCase& c : cases) {
        // The keys store whether a switch is on, while the cases say what is off, hence the
        // negation. Both have to be stored before the object below is created, since creation
        // reads them.
        UserDefault::getInstance()->setBoolForKey("isMusicOpen", !c.musicOff);
        UserDefault::getInstance()->setBoolForKey("isSoundOpen", !c.soundOff);
        AudioHelp audio;
        EXPECT_EQ(audio.isMusicOpen(), !c.musicOff) << c.stored;
        EXPECT_EQ(audio.isSoundOpen(), !c.soundOff) << c.stored;
        // Music that is on starts at 0.8, and effects at full volume. A switch that is off sets
        // only its own volume to 0.
        EXPECT_FLOAT_EQ(rec()->musicVolume(), c.music) << c.stored;
        EXPECT_FLOAT_EQ(rec()->effectsVolume(), c.effects) << c.stored;
        // "nomusic" stands for no music yet; it differs from any real name, which starts with
        // "sound/".
        EXPECT_EQ(audio.getCurrentMusic(), "nomusic");
    }
}

TEST_F(AudioHelpTest, SwitchesAreStoredAndSetTheMusicToHalfVolume)
{
    AudioHelp audio;
    audio.switchMusic();
    // Reading with true as the default makes sure that the false was really stored: a missing key
    // would come back as true and fail here.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("isMusicOpen", true));
    EXPECT_FLOAT_EQ(rec()->musicVolume(), 0.0f);
    audio.switchMusic();
    // Switching the music back on gives 0.5, not the 0.8 set at creation, so the volume depends on
    // how the music came to be on.
    EXPECT_FLOAT_EQ(rec()->musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(rec()->effectsVolume(), 1.0f);

    // Both switches are on at this point, and one call turns both off.
    audio.switchVolume();
    EXPECT_FALSE(audio.isMusicOpen());
    EXPECT_FALSE(audio.isSoundOpen());
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("isSoundOpen", true));
    EXPECT_FLOAT_EQ(rec()->musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(rec()->effectsVolume(), 0.0f);
    // The next launch reads what was switched.
    UserDefault::destroyInstance();
    // The stored settings were dropped from memory just above, so this object can only know the
    // switches from what was written to storage.
    AudioHelp next;
    EXPECT_FALSE(next.isMusicOpen());
}

TEST_F(AudioHelpTest, MusicChangesOnlyForAnotherFile)
{
    AudioHelp audio;
    audio.playBackGroundMusic("home.mp3");
    audio.playBackGroundMusic("home.mp3");
    EXPECT_EQ(musicStarted(), (std::vector<std::string>{"sound/home.mp3"}));
    // Asking for the music already playing does nothing at all; a stop here would mean that it had
    // been restarted.
    EXPECT_TRUE(calls(Op::StopMusic).empty());

    audio.playBackGroundMusic("bake.mp3");
    ASSERT_EQ(calls(Op::StopMusic).size(), 1u);
    // The old music is stopped without releasing its data, which is also why it counts as loaded
    // after a plain stop further down.
    EXPECT_FALSE(calls(Op::StopMusic)[0].releaseData);
    audio.playBackGroundMusic("home.mp3");
    EXPECT_EQ(musicStarted(),
              (std::vector<std::string>{"sound/home.mp3", "sound/bake.mp3", "sound/home.mp3"}));
    EXPECT_TRUE(calls(Op::PlayMusic).back().loop);
    // The name is kept with its "sound/" folder, although callers pass it without.
    EXPECT_EQ(audio.getCurrentMusic(), "sound/home.mp3");

    // Stopped, the music is still the current one: asking again starts nothing.
    audio.stopBackGroundMusic();
    EXPECT_FALSE(rec()->isMusicPlaying());
    EXPECT_TRUE(rec()->isMusicLoaded());
    // The comparison is with the remembered name, not with what is heard. Stopping does not clear
    // that name, so only a different file would start music now, and the count stays at 3.
    audio.playBackGroundMusic("home.mp3");
    EXPECT_EQ(musicStarted().size(), 3u);
}

TEST_F(AudioHelpTest, MusicSwitchedOffStillStartsSilently)
{
    UserDefault::getInstance()->setBoolForKey("isMusicOpen", false);
    AudioHelp audio;
    audio.playBackGroundMusic("home.mp3");
    EXPECT_TRUE(rec()->isMusicPlaying());
    EXPECT_EQ(audio.getCurrentMusic(), "sound/home.mp3");
    // The switch acts through the volume alone: the music is started and remembered as usual, only
    // at volume 0.
    EXPECT_FLOAT_EQ(calls(Op::PlayMusic).back().volume, 0.0f);
}

TEST_F(AudioHelpTest, OneLoopedEffectAtATime)
{
    AudioHelp audio;
    audio.playLoopEffect("stir.mp3");
    unsigned stir = lastId();
    // While a loop's id is held, another request is dropped: it neither replaces the first loop
    // nor waits for it to end.
    audio.playLoopEffect("roll.mp3");
    ASSERT_EQ(calls(Op::PlayEffect).size(), 1u);
    EXPECT_EQ(calls(Op::PlayEffect)[0].file, "sound/stir.mp3");
    EXPECT_TRUE(calls(Op::PlayEffect)[0].loop);
    EXPECT_EQ(audio.getLoopEffectId(), stir);

    audio.stopLoopEffect();
    EXPECT_FALSE(rec()->isEffectPlaying(stir));
    EXPECT_EQ(audio.getLoopEffectId(), 0u);
    // The id is 0 by now, so the second stop must not reach the engine, and the count below stays
    // at 1.
    audio.stopLoopEffect();
    EXPECT_EQ(calls(Op::StopEffect).size(), 1u);
    audio.playLoopEffect("roll.mp3");
    EXPECT_EQ(calls(Op::PlayEffect).back().file, "sound/roll.mp3");
}

TEST_F(AudioHelpTest, StoppingAllEffectsLeavesTheLoopIdBehind)
{
    AudioHelp audio;
    audio.playLoopEffect("oven.mp3");
    unsigned oven = lastId();
    audio.stopAlleffect();
    EXPECT_FALSE(rec()->isEffectPlaying(oven));
    // Stopping all effects silences the loop but does not clear its id, and it is the id that
    // blocks the next loop. A caller who wants a new loop after stopAlleffect() has to call
    // stopLoopEffect() first.
    EXPECT_EQ(audio.getLoopEffectId(), oven);
    audio.playLoopEffect("stir.mp3");
    EXPECT_EQ(calls(Op::PlayEffect).size(), 1u);

    audio.stopLoopEffect();
    audio.playLoopEffect("stir.mp3");
    EXPECT_EQ(calls(Op::PlayEffect).size(), 2u);
    EXPECT_TRUE(rec()->isEffectPlaying(lastId()));
}

TEST_F(AudioHelpTest, EffectsRememberTheLatestIdOfEachNameAndEveryPlay)
{
    AudioHelp audio;
    audio.playEffect("pour.mp3");
    audio.playEffect("egg.mp3");
    audio.playEffect("pour.mp3");
    unsigned secondPour = lastId();
    EXPECT_EQ(calls(Op::PlayEffect).back().file, "sound/pour.mp3");
    EXPECT_FALSE(calls(Op::PlayEffect).back().loop);
    // The map is keyed by the name as passed in, without "sound/", and a second play overwrites
    // the first id. From then on only the later of two overlapping plays can be stopped by name.
    // The cast is needed because the map stores int while the engine gives out unsigned ids.
    EXPECT_EQ(audio.getEffectIds().at("pour.mp3"), static_cast<int>(secondPour));
    // Three plays give two entries in the map but three in the scene list, which keeps repeats and
    // order.
    EXPECT_EQ(audio.getEffectIds().size(), 2u);
    EXPECT_EQ(audio.getCurrentSceneEffects(),
              (std::vector<std::string>{"pour.mp3", "egg.mp3", "pour.mp3"}));

    // Each play logs the effects volume once, and these texts are matched literally, so a change
    // in the log format fails here.
    EXPECT_EQ(countLogged("========Volume=====1.000000======="), 3);
    EXPECT_TRUE(wasLogged("AudioHelp::playEffect"));
    EXPECT_TRUE(wasLogged("==pour.mp3==" + std::to_string(secondPour)));
    EXPECT_TRUE(wasLogged("===" + std::to_string(secondPour) + "=="));
}

TEST_F(AudioHelpTest, SceneListsHandOverAndStopTheEarlierScenesEffects)
{
    AudioHelp audio;
    audio.registerEffectScene("first");
    // Nothing was played before the first scene was registered, so there is no list to hand over.
    EXPECT_TRUE(audio.getPreviousSceneEffects().empty());

    audio.playEffect("a.mp3");
    unsigned a = lastId();
    audio.playEffect("b.mp3");
    unsigned b = lastId();
    // Registering a scene moves the effects played so far into the previous list and leaves the
    // current one empty. It stops nothing; that is left to removeEffectScene().
    audio.registerEffectScene("second");
    EXPECT_TRUE(wasLogged("===second"));
    EXPECT_TRUE(audio.getCurrentSceneEffects().empty());
    EXPECT_EQ(audio.getPreviousSceneEffects(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    // Nothing played since: the previous list stays.
    audio.registerEffectScene("third");
    EXPECT_EQ(audio.getPreviousSceneEffects().size(), 2u);

    // The name passed chooses nothing: it matches no registered scene, yet both effects of the
    // previous list are stopped, in the order they were played.
    audio.removeEffectScene("ignored");
    std::vector<AudioCall> stops = calls(Op::StopEffect);
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].id, a);
    EXPECT_EQ(stops[1].id, b);
    // The entry stays in the map with id 0, which marks it as having nothing to stop. Had it been
    // erased, at() would throw.
    EXPECT_EQ(audio.getEffectIds().at("a.mp3"), 0);
    // The list is kept, but the ids are spent: nothing is stopped again.
    audio.removeEffectScene("ignored");
    EXPECT_EQ(calls(Op::StopEffect).size(), 2u);

    audio.resetEffect();
    EXPECT_TRUE(audio.getPreviousSceneEffects().empty());
    // Resetting an empty list and stopping a name that was never played must both be harmless: the
    // count of stops stays at 2.
    audio.resetEffect();
    audio.stopEffect("never.mp3");
    EXPECT_EQ(calls(Op::StopEffect).size(), 2u);
}

TEST_F(AudioHelpTest, PauseAndResumeReachEffectsThenMusic)
{
    AudioHelp audio;
    audio.playLoopEffect("oven.mp3");
    audio.pauseLoopEffect();
    EXPECT_TRUE(rec()->isEffectPaused(audio.getLoopEffectId()));
    audio.resumeLoopEffect();
    EXPECT_FALSE(rec()->isEffectPaused(audio.getLoopEffectId()));

    // Removes the loop's own play, pause and resume from the record, so that the list compared
    // below holds just the four calls of this step.
    rec()->clear();
    audio.pauseEffect();
    audio.resumeEffect();
    std::vector<Op> ops;
    for (const AudioCall& call : rec()->calls())
        ops.push_back(call.op);
    // Effects go before music in both directions; resuming does not reverse the order.
    EXPECT_EQ(ops, (std::vector<Op>{Op::PauseAllEffects, Op::PauseMusic, Op::ResumeAllEffects,
                                    Op::ResumeMusic}));
}

// Pointers to members let one loop run every shortcut in the table. They fit only methods that
// return nothing, so playFryBurnedEffect(), which returns a bool, is tested on its own.
struct ShortcutCase {
    void (AudioHelp::*play)();
    const char* file;
    bool loop;
};

TEST_F(AudioHelpTest, ShortcutsPlayTheirSounds)
{
    // Some shortcuts share a file. Milk and water both play add_water.mp3 one after the other and
    // both have to start, so a sound held for one does not block the other. Only drink, fry and
    // soda loop.
    const ShortcutCase cases[] = {
        {&AudioHelp::playHomeEffect, "sound/basic/select.mp3", false},
        {&AudioHelp::playNextEffect, "sound/basic/next.mp3", false},
        {&AudioHelp::playPreviousEffect, "sound/basic/previous.mp3", false},
        {&AudioHelp::playResetEffect, "sound/basic/reset.mp3", false},
        {&AudioHelp::playStartEffect, "sound/basic/start.mp3", false},
        {&AudioHelp::playSelectedEffect, "sound/basic/select.mp3", false},
        {&AudioHelp::playDeleteEffect, "sound/basic/delete.mp3", false},
        {&AudioHelp::playAddEffect, "sound/basic/add.mp3", false},
        {&AudioHelp::playCameraEffect, "sound/basic/camera.mp3", false},
        {&AudioHelp::playDrinkEffect, "sound/basic/drink.mp3", true},
        {&AudioHelp::playMapButtonEffect, "sound/button.mp3", false},
        {&AudioHelp::playWrongEffect, "sound/puzzle_wrong.mp3", false},
        {&AudioHelp::playRightEffect, "sound/puzzle_right.mp3", false},
        {&AudioHelp::playFryEffect, "sound/fry.mp3", true},
        {&AudioHelp::playBabyEatEffect, "sound/baby_eat.mp3", false},
        {&AudioHelp::playPourMilkEffect, "sound/add_water.mp3", false},
        {&AudioHelp::playPourWaterEffect, "sound/add_water.mp3", false},
        {&AudioHelp::playSodaMachineEffect, "sound/soda2.mp3", true},
        {&AudioHelp::playPourPowderEffect, "sound/add_powder.mp3", false},
        {&AudioHelp::playAddEggEffect, "sound/crack_egg.mp3", false},
        {&AudioHelp::playOKEffect, "sound/corndogOK.mp3", false},
        {&AudioHelp::playCutEffect, "sound/cut.mp3", false},
    };
    AudioHelp audio;
    for (const ShortcutCase& c : cases) {
        size_t before = calls(Op::PlayEffect).size();
        (audio.*c.play)();
        std::vector<AudioCall> plays = calls(Op::PlayEffect);
        // Exactly one play more for each shortcut. The sounds whose ids are kept are left running
        // here and are let go by the next test's set-up.
        ASSERT_EQ(plays.size(), before + 1) << c.file;
        EXPECT_EQ(plays.back().file, c.file);
        EXPECT_EQ(plays.back().loop, c.loop) << c.file;
    }
    EXPECT_TRUE(audio.playFryBurnedEffect());
    EXPECT_EQ(calls(Op::PlayEffect).back().file, "sound/vo_burned.mp3");
    // Shortcuts keep no record of their own sounds.
    EXPECT_TRUE(audio.getEffectIds().empty());
    EXPECT_TRUE(audio.getCurrentSceneEffects().empty());
}

// A play and the stop that belongs to it; stopping is what allows the same play to start again.
struct GuardCase {
    const char* name;
    void (AudioHelp::*play)();
    void (AudioHelp::*stop)();
};

TEST_F(AudioHelpTest, KeptShortcutSoundsPlayOnceUntilStopped)
{
    const GuardCase cases[] = {
        {"drink", &AudioHelp::playDrinkEffect, &AudioHelp::stopDrinkEffect},
        {"fry", &AudioHelp::playFryEffect, &AudioHelp::stopFryEffect},
        {"pour water", &AudioHelp::playPourWaterEffect, &AudioHelp::stopPourWaterEffect},
        {"soda", &AudioHelp::playSodaMachineEffect, &AudioHelp::stopSodaMachineEffect},
    };
    AudioHelp audio;
    for (const GuardCase& c : cases) {
        // The counts of 1 and 2 below are for one shortcut, so each round starts with an empty
        // record.
        rec()->clear();
        (audio.*c.play)();
        unsigned id = lastId();
        // Even once a one-shot sound has ended, the kept id holds it back.
        rec()->advance(5);
        (audio.*c.play)();
        EXPECT_EQ(calls(Op::PlayEffect).size(), 1u) << c.name;
        (audio.*c.stop)();
        ASSERT_EQ(calls(Op::StopEffect).size(), 1u) << c.name;
        EXPECT_EQ(calls(Op::StopEffect)[0].id, id) << c.name;
        (audio.*c.play)();
        // The stop has let go of the id, so this play gets through. The stop after it leaves
        // nothing held for the next round.
        EXPECT_EQ(calls(Op::PlayEffect).size(), 2u) << c.name;
        (audio.*c.stop)();
    }
}

TEST_F(AudioHelpTest, StoppingAbsentShortcutSounds)
{
    AudioHelp audio;
    // The drink stop always reaches the engine, with id 0 when nothing plays.
    audio.stopDrinkEffect();
    ASSERT_EQ(calls(Op::StopEffect).size(), 1u);
    EXPECT_EQ(calls(Op::StopEffect)[0].id, 0u);
    // The others ask nothing without a sound.
    audio.stopFryEffect();
    audio.stopFryBurnedEffect();
    audio.stopPourWaterEffect();
    audio.stopSodaMachineEffect();
    EXPECT_EQ(calls(Op::StopEffect).size(), 1u);

    EXPECT_TRUE(audio.playFryBurnedEffect());
    // The result tells whether the sound was started: false while the earlier one is still held,
    // true again once it has been stopped.
    EXPECT_FALSE(audio.playFryBurnedEffect());
    EXPECT_EQ(calls(Op::PlayEffect).size(), 1u);
    audio.stopFryBurnedEffect();
    EXPECT_TRUE(audio.playFryBurnedEffect());
}

// Every screen reaches the one instance: the home music that the home
// screen started goes on when the story asks for it again.
TEST_F(AudioHelpTest, EveryScreenHearsTheSameMusic)
{
    // The shared instance may still remember music from earlier use. Starting a file with another
    // name first makes the home music a real change, whatever was current before.
    AudioHelp::getInstance()->playBackGroundMusic("an_earlier_screen.mp3");
    rec()->clear();
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    EXPECT_EQ(musicStarted(), std::vector<std::string>{"sound/music_home.mp3"});
    // The first request stops the earlier music and starts the home music; the second finds it
    // current and adds neither a stop nor a start.
    EXPECT_EQ(calls(Op::StopMusic).size(), 1u) << "only the earlier screen's music stops";
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_home.mp3");
}

}  // namespace
