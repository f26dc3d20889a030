/*
 * Drives the audio manager, the options screen and sound effects in a small test world, then
 * checks volumes, preferences, label texts and entity counts. MakeManager wires up a manager with
 * a music source, and clicks on the options component pass through it to the source and the stored
 * preferences. SoundEffectSO::Play puts each sound on a root entity named "Sound", which is made
 * or taken over from an earlier sound, and SoundEntities counts the active ones. Time moves on
 * when a test steps the world, so fades and clip endings show after a step. Several settings are
 * static, and TearDown puts three of them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/CameraShaker.h"
#include "game/audio/AudioManager.h"
#include "game/audio/PlaySoundEffect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/audio/SoundPrewarm.h"
#include "game/localization/LocalizationSystem.h"
#include "game/ui/OptionsSetter.h"
#include "tests/support/TempDataDir.h"

namespace corvid {
namespace {

using Audio::AudioManager;
using Audio::SoundClipPlayOrder;
using Audio::SoundEffectSO;

// One channel at 100 samples a second keeps clips tiny while their lengths stay exact: 0.1 seconds
// is 10 samples, 60 seconds is 6000.
std::shared_ptr<rs::AudioClip> Clip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 100.0f), 0.25f);
    return rs::AudioClip::FromSamples(name, samples, 1, 100);
}

class AudioFixture : public ::testing::Test {
protected:
    /// Makes the audio manager as the title scene has it: a music source with its low-pass filter.
    AudioManager* MakeManager() {
        // The two references are assigned after AddComponent returns, so nothing the manager does
        // while being added can reach the source. Handing its own volume back to it at the end
        // brings the source level with it. Stored preferences must be written before this call,
        // because tests read the volumes straight after it without a step.
        rs::Entity* e = world.Create("AudioManager");
        auto* source = e->AddComponent<rs::AudioSource>();
        auto* filter = e->AddComponent<rs::AudioLowPassFilter>();
        filter->SetEnabled(false);
        auto* am = e->AddComponent<AudioManager>();
        am->musicSource = source;
        am->musicLowPassFilter = filter;
        am->SetMusicVolume(am->MusicVolume());  // the scene sets its fields before the manager wakes
        return am;
    }
    // Only active root entities of the active scene count, so a finished sound waiting for reuse
    // drops out although its entity still exists. A sound parented to another entity would be
    // missed.
    std::size_t SoundEntities() {
        std::size_t n = 0;
        for (rs::Entity* e : world.runtime().activeScene()->GetRootEntities()) {
            n += e->name() == "Sound" && e->activeSelf();
        }
        return n;
    }
    // GoogleTest calls this before the fixture's members are destroyed, and also after a failed
    // ASSERT, so a test that stops half-way does not leak its time scale, language table or shake
    // switch into the next one.
    void TearDown() override {
        UI::LocalizationSystem::Reset();
        rs::Time::setTimeScale(1);
        rs::CameraShaker::SetEnabled(true);  // the switch is process-wide
    }

    // Declared ahead of the world, so it is set up before any component exists and goes away after
    // the last one.
    rs::testing::TempDataDir dir;
    rs::testing::TestWorld world;
};

TEST_F(AudioFixture, FirstStartIsFullVolumeWithShakeOn) {
    UI::LocalizationSystem::InitFromText(
        "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n\"bgm\",\"Music\",\"BGM\",\"音乐\",\"Música\"\n"
        "\"sfx\",\"Sounds\",\"効果音\",\"音效\",\"Efeitos\"\n\"shake\",\"Shake\",\"揺れ\",\"震动\",\"Tremor\"\n"
        "\"on\",\"On\",\"オン\",\"开\",\"Ligado\"\n\"off\",\"Off\",\"オフ\",\"关\",\"Desligado\"\n");
    AudioManager* am = MakeManager();
    // The label keys are set before the first step, because the texts are checked right after it
    // with no other call that would refresh them.
    auto* options = world.Create("Options")->AddComponent<UI::OptionsSetter>();
    options->bgmLabel = "bgm";
    options->sfxLabel = "sfx";
    options->cameraShakeLabel = "shake";
    options->onString = "on";
    options->offString = "off";
    world.Step();

    EXPECT_EQ(am->MusicVolume(), 1.0f);
    EXPECT_EQ(am->SFXVolume(), 1.0f);
    // The fallback of -1 tells a missing entry from a stored one: reading 1 here means the default
    // volume was written out, not merely assumed.
    EXPECT_EQ(rs::Preferences::GetFloat("MusicVolume", -1), 1.0f);
    EXPECT_EQ(rs::Preferences::GetFloat("SFXVolume", -1), 1.0f);
    EXPECT_EQ(options->bgmText, "Music 100%.");
    EXPECT_EQ(options->sfxText, "Sounds 100%.");
    EXPECT_EQ(options->cameraShakeText, "Shake On");
    EXPECT_TRUE(UI::OptionsSetter::cameraShakeOn);

    options->OnClickCameraShake();
    EXPECT_EQ(options->cameraShakeText, "Shake Off");
    EXPECT_FALSE(UI::OptionsSetter::cameraShakeOn);
    EXPECT_EQ(rs::Preferences::GetInt("CameraShake", -1), 0);
    options->DisableResolution();
    EXPECT_FALSE(options->resolutionInteractable);
}

TEST_F(AudioFixture, VolumesCycleInQuarterStepsAndAreKept) {
    AudioManager* am = MakeManager();
    auto* options = world.Create("Options")->AddComponent<UI::OptionsSetter>();
    world.Step();
    // The volume starts at 1, so the first click wraps to 0 and the sixth wraps again. Quarters
    // are exact in binary, which is why plain equality works here.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f};
    for (float v : expected) {
        options->OnClickBGMVolume();
        options->OnClickSFXVolume();
        EXPECT_EQ(am->MusicVolume(), v);
        EXPECT_EQ(am->musicSource->volume(), v);  // heard at once
        EXPECT_EQ(rs::Preferences::GetFloat("MusicVolume", -1), v);
        EXPECT_EQ(rs::Preferences::GetFloat("SFXVolume", -1), v);
    }
    EXPECT_EQ(options->bgmText, " 0%.");  // no label key set: the label is empty

    // A quarter above 0.9 would be 1.15, past full, so the click is expected to wrap to 0 and not
    // to stop at 1.
    am->SetMusicVolume(0.9f);  // a value off the grid
    options->OnClickBGMVolume();
    EXPECT_EQ(am->MusicVolume(), 0.0f);
}

TEST_F(AudioFixture, StoredVolumesAreRestoredAndOutOfRangeOnesClamped) {
    // Written before the manager exists, since it takes its volumes from the store as it is made.
    // The 7 must come back as 1, the top of the range.
    rs::Preferences::SetFloat("MusicVolume", 0.25f);
    rs::Preferences::SetFloat("SFXVolume", 7.0f);
    AudioManager* am = MakeManager();
    EXPECT_EQ(am->MusicVolume(), 0.25f);
    EXPECT_EQ(am->SFXVolume(), 1.0f);
}

TEST_F(AudioFixture, FadeInClimbsInRealTimeToTheMusicVolume) {
    AudioManager* am = MakeManager();
    am->SetMusicVolume(0.5f);
    am->PlayMusic(Clip("title", 60));
    rs::Time::setTimeScale(0);  // fades run while the game is paused
    // Climbing to 0.5 over 5 seconds gives 0.1 a second, so 2 seconds reach 0.2. One 0.1 second
    // step is worth 0.01, and the tolerance allows for being a single step early or late.
    am->FadeInMusic(5);
    world.StepSeconds(2.0f, 0.1f);
    EXPECT_NEAR(am->musicSource->volume(), 0.2f, 0.011f);  // 0.1 per second
    // The total is now 5.2 seconds; the spare 0.2 covers rounding in the summed steps, so the end
    // value can be compared exactly.
    world.StepSeconds(3.2f, 0.1f);
    EXPECT_EQ(am->musicSource->volume(), 0.5f);
    EXPECT_FALSE(am->isFading());

    am->SetMusicVolume(0);
    am->FadeInMusic(5);
    EXPECT_FALSE(am->isFading());  // nothing to climb: ends at once
    EXPECT_EQ(am->musicSource->volume(), 0.0f);
}

TEST_F(AudioFixture, FadeOutStopsTheMusicAndTheNextTrackStartsAtTheMusicVolume) {
    AudioManager* am = MakeManager();
    am->SetMusicVolume(0.75f);
    am->PlayMusic(Clip("title", 60));
    am->FadeOutMusic(1);
    // Half of a one second fade from 0.75 leaves 0.375. A step of 0.05 seconds moves the volume by
    // 0.0375, just inside the tolerance.
    world.StepSeconds(0.5f, 0.05f);
    EXPECT_NEAR(am->musicSource->volume(), 0.375f, 0.04f);
    EXPECT_TRUE(am->musicSource->isPlaying());
    // At 1.1 seconds the fade is over. The source is stopped and its volume is already back at
    // 0.75, otherwise the next track would start silent.
    world.StepSeconds(0.6f, 0.05f);
    EXPECT_FALSE(am->musicSource->isPlaying());
    EXPECT_EQ(am->musicSource->volume(), 0.75f);

    auto battle = Clip("battle", 60);
    am->PlayMusic(battle);
    EXPECT_TRUE(am->musicSource->isPlaying());
    EXPECT_EQ(am->musicSource->clip(), battle);
    EXPECT_EQ(am->musicSource->volume(), 0.75f);
}

TEST_F(AudioFixture, ANewFadeCancelsTheRunningOne) {
    AudioManager* am = MakeManager();
    am->PlayMusic(Clip("title", 60));
    am->FadeOutMusic(1);
    // The fade-out is half done here and would stop the music 0.5 seconds from now. The 1.1
    // seconds stepped below go past that moment as well as past the end of the new fade, so a
    // leftover fade-out would show.
    world.StepSeconds(0.5f, 0.05f);
    am->FadeInMusic(1);  // starts again from silence
    world.StepSeconds(1.1f, 0.05f);
    EXPECT_TRUE(am->musicSource->isPlaying());  // the fade-out did not get to stop it
    EXPECT_EQ(am->musicSource->volume(), 1.0f);
}

TEST_F(AudioFixture, LowPassFollowsTheMenus) {
    AudioManager* am = MakeManager();
    // MakeManager leaves the filter disabled, so finding it enabled here is a real change.
    am->SetLowPassFilter(true);
    EXPECT_TRUE(am->musicLowPassFilter->isActiveAndEnabled());
    am->SetLowPassFilter(false);
    EXPECT_FALSE(am->musicLowPassFilter->isActiveAndEnabled());
}

TEST_F(AudioFixture, TheManagerIsKeptAcrossLoadsAndASecondOneRemovesItself) {
    world.RegisterScene("Battle", [](rs::Runtime&, rs::Scene&) {});
    AudioManager* am = MakeManager();
    // Held in a Ref because the component is destroyed during the step: the Ref then tests false,
    // where a raw pointer would dangle.
    rs::Ref<AudioManager> second = world.Create("AudioManager")->AddComponent<AudioManager>();
    world.Step();
    EXPECT_FALSE(second);
    // The scene registered above is empty, so a manager found after the load can only be the one
    // carried over. The last check compares addresses and does not touch the object.
    ASSERT_TRUE(world.runtime().LoadSceneNow("Battle"));
    world.Step();
    EXPECT_EQ(AudioManager::Instance, am);
}

// Records which clip each play picked by matching the source's clip against the effect's list.
// Each result is read before the next play, which may reuse the source. The effect needs at least
// one clip, as Play returns null without any, and the clips must be distinct, or one play would be
// recorded more than once.
std::vector<int> PlayedOrder(SoundEffectSO& fx, int plays) {
    std::vector<int> order;
    for (int i = 0; i < plays; ++i) {
        rs::AudioSource* source = fx.Play();
        for (std::size_t c = 0; c < fx.clips.size(); ++c)
            if (source->clip() == fx.clips[c]) order.push_back(static_cast<int>(c));
    }
    return order;
}

TEST_F(AudioFixture, ClipsPlayInTheirOrder) {
    SoundEffectSO fx;
    for (int i = 0; i < 4; ++i) fx.clips.push_back(Clip("v" + std::to_string(i), 0.1f));

    // Each play uses the stored index and then moves it: from 0, one step back among four clips
    // wraps to 3.
    fx.playOrder = SoundClipPlayOrder::reverse;
    EXPECT_EQ(PlayedOrder(fx, 5), (std::vector<int>{0, 3, 2, 1, 0}));
    // The reverse run leaves the index at 3, so it is reset to give the next order a known start.
    fx.playIndex = 0;
    fx.playOrder = SoundClipPlayOrder::in_order;
    EXPECT_EQ(PlayedOrder(fx, 5), (std::vector<int>{0, 1, 2, 3, 0}));

    // Random: the first play uses the stored index; each later one the index drawn at the play before.
    fx.playIndex = 0;
    fx.playOrder = SoundClipPlayOrder::random;
    std::vector<int> order = PlayedOrder(fx, 1);
    for (int i = 0; i < 30; ++i) {
        // Read before playing, because the play uses this index and replaces it with a newly drawn
        // one.
        int drawn = fx.playIndex;
        EXPECT_TRUE(drawn >= 0 && drawn < 4);
        order = PlayedOrder(fx, 1);
        EXPECT_EQ(order[0], drawn);
    }

    // An index past the clips plays clip 0 and advances from the stored index.
    fx.playIndex = 9;
    fx.playOrder = SoundClipPlayOrder::in_order;
    // The stored 9 is out of range, so clip 0 plays; the index then becomes (9 + 1) % 4 = 2, which
    // the second play uses.
    EXPECT_EQ(PlayedOrder(fx, 2), (std::vector<int>{0, 2}));
}

TEST_F(AudioFixture, PitchAndVolumeComeFromTheirRanges) {
    AudioManager* am = MakeManager();
    am->SetSFXVolume(0.5f);
    SoundEffectSO fx;
    fx.clips.push_back(Clip("step", 0.1f));
    // The effect's range is multiplied by the effects volume of 0.5, so the heard volume lies
    // between 0.1 and 0.3.
    fx.volume = {0.2f, 0.6f};
    fx.useSemitones = true;
    fx.semitones = {-2, 2};
    std::set<int> steps;
    for (int i = 0; i < 200; ++i) {
        rs::AudioSource* s = fx.Play();
        // Undoes pitch = unit^k by dividing logarithms, then rounds to the nearest whole semitone
        // so that float error cannot shift the result.
        int k = static_cast<int>(
            std::lround(std::log(s->pitch()) / std::log(SoundEffectSO::SEMITONES_TO_PITCH_CONVERSION_UNIT)));
        EXPECT_NEAR(s->pitch(), std::pow(1.05946f, static_cast<float>(k)), 1e-5f);
        steps.insert(k);
        EXPECT_GE(s->volume(), 0.1f - 1e-6f);
        EXPECT_LE(s->volume(), 0.3f + 1e-6f);
    }
    // With four possible values and 200 plays, missing one by chance is practically impossible if
    // they are drawn evenly.
    EXPECT_EQ(steps, (std::set<int>{-2, -1, 0, 1}));  // the upper end is never drawn

    // Equal ends are the exception to the excluded upper end: the range {3, 3} still yields 3, a
    // pitch of about 1.189.
    fx.semitones = {3, 3};
    EXPECT_NEAR(fx.Play()->pitch(), std::pow(1.05946f, 3.0f), 1e-5f);
    fx.useSemitones = false;
    fx.pitch = {0.8f, 1.2f};
    for (int i = 0; i < 50; ++i) {
        float p = fx.Play()->pitch();
        EXPECT_TRUE(p >= 0.8f && p <= 1.2f) << p;
    }
}

TEST_F(AudioFixture, ASoundEntityLivesAsLongAsItsClipAtItsPitch) {
    SoundEffectSO fx;
    fx.clips.push_back(Clip("hit", 1.0f));
    // At double pitch the one second clip lasts 0.5 seconds, so it still sounds at 0.45 and has
    // ended by 0.55.
    fx.pitch = {2, 2};
    rs::Ref<rs::AudioSource> sound = fx.Play();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->entity().name(), "Sound");
    EXPECT_EQ(sound->volume(), 0.5f);  // no audio manager: the range alone
    world.StepSeconds(0.45f, 0.05f);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(SoundEntities(), 1u);
    world.StepSeconds(0.1f, 0.05f);
    // Heard to its end: the entity has gone quiet and inactive, kept to play a later effect.
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(SoundEntities(), 0u);

    // A caller's own source is played on, and its entity is left alone.
    auto* own = world.Create("Gun")->AddComponent<rs::AudioSource>();
    EXPECT_EQ(fx.Play(own), own);
    world.StepSeconds(1.0f, 0.05f);
    EXPECT_TRUE(rs::Ref<rs::AudioSource>(own));
}

TEST_F(AudioFixture, SoundsTakeTurnsOnTheEntitiesOfEndedOnes) {
    SoundEffectSO fx;
    fx.clips.push_back(Clip("shot", 0.2f));
    rs::AudioSource* first = fx.Play();
    rs::AudioSource* second = fx.Play();
    EXPECT_NE(first, second) << "a sound still playing is not cut short";
    EXPECT_EQ(SoundEntities(), 2u);
    world.StepSeconds(0.3f, 0.05f);
    EXPECT_EQ(SoundEntities(), 0u);

    // Taken once both sounds have ended. This count includes inactive entities, so it stays level
    // when a waiting one is woken and rises only when a new one is made.
    const std::size_t entities = world.runtime().entityCount();
    rs::AudioSource* third = fx.Play();
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(third->isPlaying());
    EXPECT_EQ(third->volume(), 0.5f);
    EXPECT_EQ(SoundEntities(), 1u);
    EXPECT_EQ(world.runtime().entityCount(), entities) << "no new entity for a sound";

    // Waiting sounds that are gone (with their scene) are passed over.
    world.StepSeconds(0.3f, 0.05f);
    // The third sound has ended by now as well, so both entities are waiting for reuse when they
    // are destroyed. The step lets the destruction take effect before the next play looks for one.
    rs::Destroy(&first->entity());
    rs::Destroy(&second->entity());
    world.Step(1);
    rs::AudioSource* fourth = fx.Play();
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->isPlaying());
    EXPECT_EQ(SoundEntities(), 1u);
}

TEST_F(AudioFixture, APrewarmedSceneMakesNoEntityForItsFirstSounds) {
    world.Create("Sounds")->AddComponent<corvid::Audio::SoundPrewarm>()->count = 3;
    world.Step(1);
    EXPECT_EQ(SoundEntities(), 0u) << "the warmed sounds wait silent and inactive";
    SoundEffectSO fx;
    fx.clips.push_back(Clip("shot", 0.2f));
    const std::size_t entities = world.runtime().entityCount();
    // All three start without a step between them, so none can finish and be reused within the
    // loop.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fx.Play()->isPlaying());
    EXPECT_EQ(world.runtime().entityCount(), entities);
    EXPECT_EQ(SoundEntities(), 3u);
    rs::AudioSource* fourth = fx.Play();
    EXPECT_EQ(world.runtime().entityCount(), entities + 1) << "a fourth sound at once needs a new entity";
    EXPECT_EQ(SoundEntities(), 4u);

    // Every sound plays and the first has been followed by as many as were warmed: the next takes the one started
    // longest ago and plays to its own end; the others go on.
    fx.clips[0] = Clip("long shot", 0.5f);
    // The short sounds are now half-way through their 0.2 seconds, and none has ended. Swapping
    // the effect's clip affects only later plays: the sounds already started keep the short one.
    world.StepSeconds(0.1f, 0.05f);
    rs::AudioSource* fifth = fx.Play();
    EXPECT_EQ(world.runtime().entityCount(), entities + 1) << "no entity while an old sound is no longer heard";
    EXPECT_NE(fifth, fourth);
    EXPECT_TRUE(fifth->isPlaying());
    EXPECT_EQ(fifth->clip()->name(), "long shot");
    EXPECT_EQ(SoundEntities(), 4u);
    // The short sounds reach 0.25 seconds and stop, while the fifth is at 0.15 of its 0.5. The 0.4
    // seconds after that take it to 0.55, past its end.
    world.StepSeconds(0.15f, 0.05f);  // the short ones end; the taken one had its wait started again
    EXPECT_EQ(SoundEntities(), 1u);
    EXPECT_TRUE(fifth->isPlaying());
    world.StepSeconds(0.4f, 0.05f);
    EXPECT_EQ(SoundEntities(), 0u);
}

TEST_F(AudioFixture, MissingClipsAreReportedAndPlayNothing) {
    SoundEffectSO fx;
    fx.name = "ReloadStart";
    EXPECT_EQ(fx.Play(), nullptr);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Missing sound clips for ReloadStart"));
    EXPECT_EQ(SoundEntities(), 0u);

    auto* button = world.Create("Button")->AddComponent<Audio::PlaySoundEffect>();
    button->Play();  // no effect set: nothing
    // The same effect that failed above now works, since its clips are looked at on each play.
    fx.clips.push_back(Clip("click", 0.1f));
    button->soundFX = &fx;
    button->Play();
    EXPECT_EQ(SoundEntities(), 1u);
}

// The useSemitones flag picks the direction: when set, pitch is derived from semitones, otherwise
// semitones from pitch. Twelve steps either way are an octave, so the pitch halves or doubles.
TEST(SoundEffectSO, SyncPitchAndSemitones) {
    SoundEffectSO fx;
    fx.useSemitones = true;
    fx.semitones = {-12, 12};
    fx.SyncPitchAndSemitones();
    EXPECT_NEAR(fx.pitch.x, 0.5f, 1e-3f);
    EXPECT_NEAR(fx.pitch.y, 2.0f, 2e-3f);
    fx.useSemitones = false;
    // These are about -2.02 and 1.96 semitones. Only rounding to the nearest gives -2 and 2:
    // truncating would turn the second into 1, and rounding down would turn the first into -3.
    fx.pitch = {0.89f, 1.12f};
    fx.SyncPitchAndSemitones();
    EXPECT_EQ(fx.semitones.x, -2);
    EXPECT_EQ(fx.semitones.y, 2);
}

}  // namespace
}  // namespace corvid
