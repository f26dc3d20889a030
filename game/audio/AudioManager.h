#pragma once
// The one audio manager of the program: plays the music (one track at a time, with fades and a muffling
// low-pass for menus and pauses) and holds the music and effects volumes, kept in the preferences under
// "MusicVolume" and "SFXVolume". It is kept across scene loads; a second one removes itself. While the game
// is out of the player's attention (window unfocused or minimised, app in the background) the music holds
// where it is, and goes on when the player comes back. Other code reaches it through AudioManager::Instance
// (nullptr when there is none).
#include <memory>

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace corvid::Audio {

class AudioManager : public rs::Component {
public:
    static inline AudioManager* Instance = nullptr;

    /// Plays the music (scene-set).
    rs::Ref<rs::AudioSource> musicSource;
    /// Muffles the music while enabled (scene-set; on the music source's entity).
    rs::Ref<rs::AudioLowPassFilter> musicLowPassFilter;

    /// Music volume 0..1. Setting it applies it to the music at once and keeps it under "MusicVolume".
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    /// Effects volume 0..1, used by effects started afterwards; kept under "SFXVolume".
    float SFXVolume() const { return _sfxVolume; }
    void SetSFXVolume(float volume);

    /// Puts `clip` on the music source and plays it from the start, replacing any track.
    void PlayMusic(std::shared_ptr<const rs::AudioClip> clip);
    /// Raises the music from silence to MusicVolume over `fadeDuration` real seconds (runs while paused).
    void FadeInMusic(float fadeDuration);
    /// Lowers the music to silence over `fadeDuration` real seconds, then stops it and restores its volume.
    void FadeOutMusic(float fadeDuration);
    /// Stops a running fade and sets the music back to MusicVolume.
    void StopMusicFade();
    /// Switches the music's low-pass filter on or off.
    void SetLowPassFilter(bool isOn);

    /// Whether a fade is running.
    bool isFading() const { return IsRunning(_musicFadeCR); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    rs::Coroutine FadeInCR(float fadeDuration);
    rs::Coroutine FadeOutCR(float fadeDuration);
    rs::AudioSource* Music();
    void OnFocusChanged(bool focused);

    float _musicVolume = 1;
    float _sfxVolume = 1;
    rs::CoroutineHandle _musicFadeCR;
};

}  // namespace corvid::Audio
