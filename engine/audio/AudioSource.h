#pragma once
// Plays one clip at a time on its entity, with a volume, a pitch and an optional loop; PlayOneShot lays
// further clips over it. Sounds are flat (not placed in the world). Playback runs in real time: pausing the game
// (time scale 0) does not stop a sound.
//
// Without a sound device the source keeps its state by the clock: after Play it reports playing for the clip's
// length divided by the pitch (forever when looping), measured in unscaled time.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"

namespace rs {

class AudioClip;

/// What a sound source keeps while it plays; a copy plays nothing and has no device source of its own.
struct AudioSourceRunTime {
protected:
    // Clock-kept state, used without a device.
    bool _playing = false;
    bool _paused = false;
    double _pausedAt = 0;             // unscaled time at Pause
    double _startedAt = 0;            // unscaled time at Play or at the last pitch change
    double _clipPositionAtStart = 0;  // seconds of the clip already heard at _startedAt
    double _oneShotsEndAt = 0;
    unsigned _source = 0;
    std::uint64_t _sourceGeneration = 0;
};

class AudioSource : public Component, public RuntimeState<AudioSourceRunTime> {
public:
    AudioSource() = default;

    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    /// Sets the clip for the next Play; the sound playing now stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// 0..1 (values outside are clamped).
    float volume() const { return _volume; }
    void SetVolume(float volume);
    /// Playback speed factor (1: as recorded); it changes the length heard. At least 0.01.
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    /// Plays the clip from its start, replacing what this source played. Nothing without a clip.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// The clip, or a one-shot, is still sounding (false while paused).
    bool isPlaying() const;
    /// Holds the clip where it is (the music while the game is in the background); nothing unless it plays.
    void Pause();
    /// Goes on from where Pause held the clip.
    void UnPause();
    bool isPaused() const { return _paused; }
    /// Plays `clip` once at volume × volumeScale, over the source's own clip.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    /// Re-reads the low-pass filter of this entity (AudioLowPassFilter calls it when it changes).
    void RefreshFilter();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The device source, made on first need; 0 without a device.
    unsigned DeviceSource();
    float FilterGainHF() const;
    double ClipSecondsLeft() const;

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
};

}  // namespace rs
