/*
 * Drives one music source from three sides: the stored volume, focus changes and a fade coroutine.
 * Awake claims Instance and loads both volumes through the setters, which also write them back to
 * the preferences. Both fades first go through StopMusicFade, so a single coroutine at a time
 * moves the source's volume, and _musicVolume stays the level a fade aims for or restores.
 */
#include "game/audio/AudioManager.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

namespace corvid::Audio {
namespace {
const rs::Reflect<AudioManager> kAudioManager = rs::Reflect<AudioManager>("AudioManager")
                                                    .Field("musicSource", &AudioManager::musicSource)
                                                    .Field("musicLowPassFilter", &AudioManager::musicLowPassFilter);
constexpr const char* kMusicKey = "MusicVolume";
constexpr const char* kSFXKey = "SFXVolume";

// A missing key reads as 1 and 1.7 becomes 1. NaN needs its own test because std::clamp would let
// it through.
float StoredVolume(const char* key) {
    float v = rs::Preferences::GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void AudioManager::Awake() {
    // Phones play full screen; on the desktop the window keeps the player's choice.
    if (rs::Platform::IsAndroid()) rs::Platform::SetFullScreen(true);

    // A duplicate leaves before it listens for focus or touches the volumes, so the first
    // manager's state is unchanged.
    if (Instance && Instance != this) {
        rs::Destroy(&entity());
        return;
    }
    Instance = this;
    rs::Runtime::Current().DontDestroyOnLoad(entity());
    rs::Runtime::Current().focusChanged.AddListener(this, &AudioManager::OnFocusChanged);
    SetMusicVolume(StoredVolume(kMusicKey));
    SetSFXVolume(StoredVolume(kSFXKey));
}

void AudioManager::OnDestroy() {
    // A duplicate removed by Awake must not clear the surviving manager's Instance.
    if (Instance != this) return;
    Instance = nullptr;
    if (rs::Runtime::Exists()) rs::Runtime::Current().focusChanged.RemoveListener(this, &AudioManager::OnFocusChanged);
}

void AudioManager::OnFocusChanged(bool focused) {
    rs::AudioSource* source = musicSource.get();
    if (!source) return;
    if (focused) {
        source->UnPause();
    } else {
        source->Pause();
    }
}

rs::AudioSource* AudioManager::Music() {
    rs::AudioSource* source = musicSource.get();
    if (!source) rs::Log::Warning("AudioManager: no music source is set");
    return source;
}

void AudioManager::SetMusicVolume(float volume) {
    _musicVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (rs::AudioSource* source = musicSource.get()) source->SetVolume(_musicVolume);
    rs::Preferences::SetFloat(kMusicKey, _musicVolume);
}

void AudioManager::SetSFXVolume(float volume) {
    _sfxVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    rs::Preferences::SetFloat(kSFXKey, _sfxVolume);
}

void AudioManager::PlayMusic(std::shared_ptr<const rs::AudioClip> clip) {
    rs::AudioSource* source = Music();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

// Cutting a fade-out short leaves the track playing at full level, since Stop is only reached at
// the end of FadeOutCR.
void AudioManager::StopMusicFade() {
    StopCoroutine(_musicFadeCR);
    if (rs::AudioSource* source = musicSource.get()) source->SetVolume(_musicVolume);
}

void AudioManager::FadeInMusic(float fadeDuration) {
    StopMusicFade();
    if (!Music()) return;
    _musicFadeCR = StartCoroutine(FadeInCR(fadeDuration));
}

void AudioManager::FadeOutMusic(float fadeDuration) {
    StopMusicFade();
    if (!Music()) return;
    _musicFadeCR = StartCoroutine(FadeOutCR(fadeDuration));
}

rs::Coroutine AudioManager::FadeInCR(float fadeDuration) {
    musicSource->SetVolume(0);
    // With volume 0.8, a 2 second fade and 0.1 second frames, each step adds 0.04, so about 20
    // frames reach the target. The source is tested again after each wait because it may be gone
    // by then; a duration of 0 skips the loop and its division.
    while (musicSource && musicSource->volume() < _musicVolume && fadeDuration > 0) {
        musicSource->SetVolume(musicSource->volume() + _musicVolume * rs::Time::unscaledDeltaTime() / fadeDuration);
        co_await rs::NextFrame{};
    }
    if (musicSource) musicSource->SetVolume(_musicVolume);
    _musicFadeCR = {};
}

rs::Coroutine AudioManager::FadeOutCR(float fadeDuration) {
    while (musicSource && musicSource->volume() > 0 && fadeDuration > 0) {
        musicSource->SetVolume(musicSource->volume() - _musicVolume * rs::Time::unscaledDeltaTime() / fadeDuration);
        co_await rs::NextFrame{};
    }
    if (musicSource) {
        // Stopped before the volume comes back, so the track is not heard at full level again; the
        // next PlayMusic finds the volume restored.
        musicSource->Stop();
        musicSource->SetVolume(_musicVolume);
    }
    _musicFadeCR = {};
}

void AudioManager::SetLowPassFilter(bool isOn) {
    if (rs::AudioLowPassFilter* filter = musicLowPassFilter.get()) filter->SetEnabled(isOn);
    else rs::Log::Warning("AudioManager: no music low-pass filter is set");
}

}  // namespace corvid::Audio
