/*
 * Turns a sound asset into a playing source: Play picks a variant, a volume and a pitch, then
 * starts them on the caller's source or on one taken from SoundLifetime. The play position lives
 * in the asset itself, so users of the same asset advance it together. The effects volume is read
 * once per play, so a later change does not reach sounds already started.
 */
#include "game/audio/SoundEffectSO.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipField.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundLifetime.h"

namespace corvid::Audio {
namespace {
// The comma expression runs the registration during static initialisation; the bool exists only to
// give it a place to run.
const bool kPlayOrders =
    (rs::ReflectEnum<SoundClipPlayOrder>("SoundClipPlayOrder", {{"random", SoundClipPlayOrder::random},
                                                                {"in_order", SoundClipPlayOrder::in_order},
                                                                {"reverse", SoundClipPlayOrder::reverse}}),
     true);
const rs::Reflect<SoundEffectSO::Vector2Int> kVector2Int = rs::Reflect<SoundEffectSO::Vector2Int>("Vector2Int")
                                                               .Field("x", &SoundEffectSO::Vector2Int::x)
                                                               .Field("y", &SoundEffectSO::Vector2Int::y);
const rs::Reflect<SoundEffectSO> kSoundEffectSO = rs::Reflect<SoundEffectSO>("SoundEffectSO")
                                                      .Field("name", &SoundEffectSO::name)
                                                      .Field("clips", &SoundEffectSO::clips)
                                                      .Field("volume", &SoundEffectSO::volume)
                                                      .Field("useSemitones", &SoundEffectSO::useSemitones)
                                                      .Field("semitones", &SoundEffectSO::semitones)
                                                      .Field("pitch", &SoundEffectSO::pitch)
                                                      .Field("playOrder", &SoundEffectSO::playOrder)
                                                      .Field("playIndex", &SoundEffectSO::playIndex);
}  // namespace

std::shared_ptr<const rs::AudioClip> SoundEffectSO::GetAudioClip() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return nullptr;
    // The current index is played and only then advanced, so even in random order the first play
    // uses the stored playIndex. An index outside the list falls back to the first clip.
    std::shared_ptr<const rs::AudioClip> clip = (playIndex >= 0 && playIndex < count) ? clips[playIndex] : clips[0];
    switch (playOrder) {
        case SoundClipPlayOrder::random: playIndex = rs::Random::Range(0, count); break;
        // The double modulo keeps the index in range even from a negative start: with 3 clips, 2
        // goes to 0 and -5 goes to 2. In reverse, 0 goes to 2.
        case SoundClipPlayOrder::in_order: playIndex = ((playIndex + 1) % count + count) % count; break;
        case SoundClipPlayOrder::reverse: playIndex = ((playIndex + count - 1) % count + count) % count; break;
    }
    return clip;
}

rs::AudioSource* SoundEffectSO::Play(rs::AudioSource* audioSource) {
    if (clips.empty()) {
        rs::Log::Error("Missing sound clips for " + name);
        return nullptr;
    }
    // Taken only after the empty check, so an asset without clips uses up no sound entity. The
    // entity may have played another effect before, hence clip, volume and pitch are all set anew.
    SoundLifetime* own = audioSource ? nullptr : SoundLifetime::Take();
    if (own) audioSource = &own->source();

    std::shared_ptr<const rs::AudioClip> clip = GetAudioClip();
    audioSource->SetClip(clip);

    float level = rs::Random::Range(volume.x, volume.y);
    if (AudioManager::Instance) level *= AudioManager::Instance->SFXVolume();
    audioSource->SetVolume(level);

    float factor = useSemitones
                       ? std::pow(SEMITONES_TO_PITCH_CONVERSION_UNIT, rs::Random::Range(semitones.x, semitones.y))
                       : rs::Random::Range(pitch.x, pitch.y);
    // Set before the release time is worked out, which divides by the source's pitch: a 2 second
    // clip at pitch 2 is released after 1 second.
    audioSource->SetPitch(factor);
    audioSource->Play();

    // Only a sound entity of our own ends with its clip; a caller's own source and entity are left alone.
    if (own) own->ReleaseAfter(clip ? clip->length() / audioSource->pitch() : 0.0f);
    return audioSource;
}

void SoundEffectSO::SyncPitchAndSemitones() {
    const float unit = SEMITONES_TO_PITCH_CONVERSION_UNIT;
    if (useSemitones) {
        pitch = {std::pow(unit, static_cast<float>(semitones.x)), std::pow(unit, static_cast<float>(semitones.y))};
    } else {
        // Inverse of the power above, rounded to whole semitones: 1.5 gives about 7.02, so 7. A
        // factor of 0 or less has no logarithm and becomes 0 semitones.
        auto toSemitones = [unit](float p) {
            return p > 0 ? static_cast<int>(std::nearbyint(std::log10(p) / std::log10(unit))) : 0;
        };
        semitones = {toSemitones(pitch.x), toSemitones(pitch.y)};
    }
}

}  // namespace corvid::Audio
