/*
 * Drives the audio classes with short generated tones and temporary files, judging by clip
 * lengths, play state and log entries, so no test listens to real output. Sources are stepped
 * through a TestWorld, and whether one still plays is checked just before and just after the
 * moment its sound should end. The time scale is shared by the tests, so the one that changes it
 * puts it back.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/TempDataDir.h"

namespace rs {
namespace {

// A mono sine at half amplitude; its length in samples is seconds times rate, so Tone(0.2f) holds
// 200 samples at the default rate.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 1000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    return AudioClip::FromSamples("tone", samples, 1, rate);
}

TEST(AudioSystem, WithoutADeviceTheGameRunsSilentWithOneWarning) {
    testing::TestWorld world;
    AudioSystem audio(AudioSystem::Options{.openDevice = false});
    world.runtime().AddSystem(audio);
    auto clip = Tone(1.0f);
    // Five sources each start the clip twice, so ten plays must still add up to a single warning.
    for (int i = 0; i < 5; ++i) {
        auto* source = world.Create("Sound")->AddComponent<AudioSource>();
        source->SetClip(clip);
        source->Play();
        source->PlayOneShot(clip);
        world.Step(3);
    }
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1u) << world.log().Text();
    EXPECT_EQ(world.log().Count(LogLevel::Error), 0u) << world.log().Text();
    // The audio system is declared after the world and so is destroyed first; it has to leave the
    // runtime before that.
    world.runtime().RemoveSystem(audio);
}

TEST(AudioSource, PlaysForTheClipLengthOverThePitchInRealTime) {
    testing::TestWorld world;
    auto* source = world.Create("Music")->AddComponent<AudioSource>();
    source->SetClip(Tone(1.0f));
    source->SetPitch(2.0f);
    source->Play();
    Time::setTimeScale(0);  // a pause does not stop sounds
    // One second of sound at pitch 2 lasts 0.5 s: still playing at 0.4 s, over at 0.6 s.
    world.StepSeconds(0.4f, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(source->isPlaying());
    Time::setTimeScale(1);

    source->Play();
    world.StepSeconds(0.125f, 0.025f);  // a quarter of the clip heard at pitch 2...
    source->SetPitch(0.5f);             // ...the other three quarters take 1.5 s at pitch 0.5
    world.StepSeconds(1.4f, 0.05f);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSource, LoopStopAndOneShots) {
    testing::TestWorld world;
    auto* source = world.Create("Music")->AddComponent<AudioSource>();
    source->SetClip(Tone(0.2f));
    source->SetLoop(true);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Ten times the clip's length, so only looping can keep it playing.
    world.StepSeconds(2.0f, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // A one-shot alone makes the source count as playing, even after Stop and with looping still
    // set, and it ends after its own 0.5 s.
    source->PlayOneShot(Tone(0.5f));
    world.StepSeconds(0.4f, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    world.StepSeconds(0.2f, 0.1f);
    EXPECT_FALSE(source->isPlaying());

    // Volume is held to the range 0 to 1.
    source->SetVolume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
}

TEST(AudioLowPassFilter, CutoffMapsToTheHighFrequencyGainAtFiveKilohertz) {
    struct Case {
        float hertz, gainHF;
    };
    // The first four rows fit 1 / sqrt(1 + (5000 / hertz)^2): 1000 Hz gives 1 / sqrt(26) = 0.1961.
    // At 1 Hz that curve would give 0.0002, but the row expects 0.002, a difference larger than
    // the tolerance.
    const Case cases[] = {{22000, 0.975f}, {5000, 0.7071f}, {1000, 0.1961f}, {500, 0.0995f}, {1, 0.002f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioLowPassFilter::GainHFForCutoff(c.hertz), c.gainHF, 1e-3f) << c.hertz;
    // The gain must rise strictly with the cutoff; the last pair compares about 19705 Hz with
    // 29558 Hz.
    for (float hz = 20; hz < 22000; hz *= 1.5f)
        EXPECT_LT(AudioLowPassFilter::GainHFForCutoff(hz), AudioLowPassFilter::GainHFForCutoff(hz * 1.5f));
}

TEST(AudioClip, LoadsAWavFileAndNamesABadOne) {
    testing::TempDataDir dir;
    std::filesystem::path wav = dir.path() / "shot.wav";
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(wav.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    // 4000 stereo frames need 8000 interleaved samples; at 8000 Hz they last 0.5 s.
    std::vector<short> frames(2 * 4000, 1000);
    sf_writef_short(out, frames.data(), 4000);
    // Closing completes the file, so it must come before the load.
    sf_close(out);

    auto clip = AudioClip::Load(wav);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "shot");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Index 1 is the second channel of the first frame, kept as the 16-bit value that was written.
    EXPECT_EQ(clip->samples()[1], 1000);

    testing::LogCapture log;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(dir.path() / "broken.ogg") << "not a sound";
    EXPECT_EQ(AudioClip::Load(dir.path() / "broken.ogg"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.ogg")) << log.Text();
    EXPECT_EQ(AudioClip::Load(dir.path() / "missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.wav")) << log.Text();
}

}  // namespace
}  // namespace rs
