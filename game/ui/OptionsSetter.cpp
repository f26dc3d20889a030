#include "game/ui/OptionsSetter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/ui/AudioManager.h"

namespace corvid::UI {

std::string OptionsSetter::Percent(float volume) {
    return std::to_string(std::lround(static_cast<double>(volume) * 100.0)) + "%";
}

void OptionsSetter::Start() {
    AM = Audio::AudioManager::Instance;
    Refresh();
}

Audio::AudioManager* OptionsSetter::Manager() {
    if (!AM) AM = Audio::AudioManager::Instance;
    if (!AM) rs::Log::Warning("OptionsSetter: there is no AudioManager");
    return AM;
}

void OptionsSetter::Refresh() {
    if (Audio::AudioManager* am = Manager()) {
        SetBGM(am->MusicVolume());
        SetSFX(am->SFXVolume());
    }
    SetCameraShake(rs::Preferences::GetInt(kCameraShakeKey, 1) == 1);
}

void OptionsSetter::SetBGM(float volume) {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    bgmText = bgmLabel.value() + " " + Percent(volume) + ".";
    am->SetMusicVolume(volume);
}

void OptionsSetter::SetSFX(float volume) {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    sfxText = sfxLabel.value() + " " + Percent(volume) + ".";
    am->SetSFXVolume(volume);
}

void OptionsSetter::SetCameraShake(bool on) {
    cameraShakeText = cameraShakeLabel.value() + " " + (on ? onString.value() : offString.value());
    cameraShakeOn = on;
    cameraShakeChanged.Invoke(on);
    rs::Preferences::SetInt(kCameraShakeKey, on ? 1 : 0);
}

void OptionsSetter::OnClickBGMVolume() {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    float v = am->MusicVolume() + 0.25f;
    SetBGM(v > 1.0f ? 0.0f : v);
}

void OptionsSetter::OnClickSFXVolume() {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    float v = am->SFXVolume() + 0.25f;
    SetSFX(v > 1.0f ? 0.0f : v);
}

void OptionsSetter::OnClickCameraShake() { SetCameraShake(!cameraShakeOn); }

void OptionsSetter::DisableResolution() {
    resolutionInteractable = false;
    resolutionText = resolutionLabel.value() + " -";
}

}  // namespace corvid::UI
