/*
 * Keeps playback in two forms: an OpenAL source on the current device, and a position reckoned
 * from unscaled time that works without one. Play, Pause, UnPause and Stop update both; isPlaying
 * asks OpenAL when the source belongs to the open device and otherwise trusts the clock. The
 * OpenAL source is made on demand, and its name is used only while its generation matches the
 * system's. One-shots play on voices of AudioSystem, so only their latest end time is kept here.
 */
#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"

namespace rs {
namespace {
const Reflect<AudioSource> kAudioSource = Reflect<AudioSource>("AudioSource")
                                              .Method("Play", &AudioSource::Play)
                                              .Method("Stop", &AudioSource::Stop)
                                              .Method("SetVolume", &AudioSource::SetVolume)
                                              .Method("SetPitch", &AudioSource::SetPitch)
                                              .Method("SetLoop", &AudioSource::SetLoop);
}  // namespace

unsigned AudioSource::DeviceSource() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !system->hasDevice()) return 0;
    // OpenAL names mean nothing on another device, so a source from an earlier generation is
    // replaced, not reused.
    if (_source != 0 && _sourceGeneration == system->generation()) return _source;
    _source = system->CreateSource();
    _sourceGeneration = system->generation();
    if (_source != 0) {
        // A fresh OpenAL source has default settings; the volume, pitch, loop and filter set
        // before it existed are applied here.
        alSourcef(_source, AL_GAIN, _volume);
        alSourcef(_source, AL_PITCH, _pitch);
        alSourcei(_source, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
        system->SetSourceLowPass(_source, FilterGainHF());
    }
    return _source;
}

float AudioSource::FilterGainHF() const {
    auto* filter = GetComponent<AudioLowPassFilter>();
    // The value -1 tells AudioSystem to attach no filter at all, unlike 0, which removes the
    // highs.
    return filter && filter->isActiveAndEnabled() ? AudioLowPassFilter::GainHFForCutoff(filter->cutoffFrequency())
                                                  : -1.0f;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing without a break.
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Without a source there is nothing to update, and none is made just for this: DeviceSource
    // applies the stored volume when Play first needs one. The pitch and loop setters work alike.
    if (unsigned s = _source ? DeviceSource() : 0) alSourcef(s, AL_GAIN, _volume);
}

void AudioSource::SetPitch(float pitch) {
    // The lower bound keeps the divisions by `_pitch` finite and positive.
    float next = std::isfinite(pitch) ? std::max(pitch, 0.01f) : 1.0f;
    if (_playing) {
        // Keep the clock-kept position continuous across the change of speed.
        const double now = _paused ? _pausedAt : Time::unscaledTime();
        // Time so far is banked at the old pitch: after 2 s at pitch 1 the position is 2, and 1 s
        // later at pitch 2 it is 2 + 1 * 2 = 4.
        _clipPositionAtStart += (now - _startedAt) * _pitch;
        _startedAt = now;  // while paused, UnPause moves it on by the time spent paused
    }
    _pitch = next;
    if (unsigned s = _source ? DeviceSource() : 0) alSourcef(s, AL_PITCH, _pitch);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (unsigned s = _source ? DeviceSource() : 0) alSourcei(s, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!_clip) return;
    _playing = true;
    _paused = false;
    _startedAt = Time::unscaledTime();
    _clipPositionAtStart = 0;
    if (unsigned s = DeviceSource()) {
        unsigned buffer = AudioSystem::Current()->BufferOf(*_clip);
        // OpenAL refuses a new buffer on a playing source, so the source is stopped first.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
        if (buffer != 0) alSourcePlay(s);
    }
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _oneShotsEndAt = 0;
    AudioSystem* system = AudioSystem::Current();
    if (_source != 0 && system && system->generation() == _sourceGeneration) alSourceStop(_source);
}

double AudioSource::ClipSecondsLeft() const {
    if (!_playing || !_clip) return 0;
    // A looping clip has no end; the huge value keeps every "time left" test true.
    if (_loop) return 1e30;
    const double now = _paused ? _pausedAt : Time::unscaledTime();
    double heard = _clipPositionAtStart + (now - _startedAt) * _pitch;
    // What is left of the clip is turned into real seconds: a 3 s clip at pitch 2 has been heard
    // for 2 s after 1 s, leaving (3 - 2) / 2 = 0.5 s.
    return (_clip->length() - heard) / _pitch;
}

void AudioSource::Pause() {
    // A second Pause must not move `_pausedAt`, and a clip that has ended must not be held, or
    // UnPause would start it again.
    if (_paused || ClipSecondsLeft() <= 0) return;
    _paused = true;
    _pausedAt = Time::unscaledTime();
    AudioSystem* system = AudioSystem::Current();
    if (_source != 0 && system && system->generation() == _sourceGeneration) alSourcePause(_source);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    _startedAt += Time::unscaledTime() - _pausedAt;  // the clock-kept position stood still meanwhile
    AudioSystem* system = AudioSystem::Current();
    if (_source != 0 && system && system->generation() == _sourceGeneration) alSourcePlay(_source);
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    AudioSystem* system = AudioSystem::Current();
    if (system && system->hasDevice() && _source != 0 && system->generation() == _sourceGeneration) {
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
        return Time::unscaledTime() < _oneShotsEndAt;
    }
    return ClipSecondsLeft() > 0 || Time::unscaledTime() < _oneShotsEndAt;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // The maximum keeps a short one-shot from hiding a longer one started before it. A 2 s clip at
    // pitch 2 extends the time to 1 s from now.
    _oneShotsEndAt = std::max(_oneShotsEndAt, Time::unscaledTime() + clip->length() / _pitch);
    AudioSystem* system = AudioSystem::Current();
    if (system && system->hasDevice()) {
        float gain = std::clamp(_volume * (std::isfinite(volumeScale) ? volumeScale : 0.0f), 0.0f, 1.0f);
        system->PlayOneShot(*clip, gain, _pitch, FilterGainHF());
    }
}

void AudioSource::RefreshFilter() {
    AudioSystem* system = AudioSystem::Current();
    // When no source exists yet, nothing is lost: DeviceSource reads the filter on creating one.
    if (_source != 0 && system && system->generation() == _sourceGeneration)
        system->SetSourceLowPass(_source, FilterGainHF());
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    AudioSystem* system = AudioSystem::Current();
    // If the generation differs, the name belongs to another device and may now denote someone
    // else's source, so it is only forgotten.
    if (_source != 0 && system && system->generation() == _sourceGeneration) {
        alSourceStop(_source);
        system->DeleteSource(_source);
    }
    _source = 0;
}

}  // namespace rs
