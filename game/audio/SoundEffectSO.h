#pragma once
// A sound effect as data: a few recorded variants and the ranges of volume and pitch to pick from, so that a
// repeated sound (footsteps, shots, hits) does not sound mechanical. One asset is shared by every user and
// keeps its play position for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"

namespace rs {
class AudioClip;
class AudioSource;
}  // namespace rs

namespace corvid::Audio {

/// How the next variant is chosen.
enum class SoundClipPlayOrder : int { random = 0, in_order = 1, reverse = 2 };

struct SoundEffectSO : rs::DataAsset {
    /// A pair of integers (min, max).
    struct Vector2Int {
        int x = 0;
        int y = 0;
    };

    /// Pitch factor of one semitone (the twelfth root of 2, as the sound designers' tools round it).
    static constexpr float SEMITONES_TO_PITCH_CONVERSION_UNIT = 1.05946f;

    /// The asset's name, for messages.
    std::string name;
    /// The variants.
    std::vector<std::shared_ptr<const rs::AudioClip>> clips;
    /// Volume range (min, max), before the effects volume.
    rs::Vec2 volume{0.5f, 0.5f};
    /// Pitch picked in whole semitones instead of a factor range.
    bool useSemitones = false;
    /// Semitone range (min, max); max itself is never picked unless min equals it.
    Vector2Int semitones{0, 0};
    /// Pitch factor range (min, max), both ends included.
    rs::Vec2 pitch{1.0f, 1.0f};
    SoundClipPlayOrder playOrder = SoundClipPlayOrder::random;
    /// Index of the variant to play next.
    int playIndex = 0;

    /// Plays one variant on `audioSource`, or on a "Sound" entity of its own that goes quiet and inactive when
    /// the clip ends, to play a later effect (SoundLifetime). Returns the source used, which in the second case
    /// is only the caller's until the clip ends; nullptr (and a log error) when the asset has no clips.
    rs::AudioSource* Play(rs::AudioSource* audioSource = nullptr);
    /// The variant to play now, advancing playIndex by the play order. nullptr when there are no clips.
    std::shared_ptr<const rs::AudioClip> GetAudioClip();
    /// Authoring aid: makes the unused range match the used one.
    void SyncPitchAndSemitones();
};

}  // namespace corvid::Audio
