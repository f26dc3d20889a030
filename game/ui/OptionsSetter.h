#pragma once
// The options screen (title scene and pause menu): music and effects volumes cycling in quarter steps, and the
// camera-shake switch. The settings live in the preferences; what the screen shows is kept here as text
// (bgmText, sfxText, cameraShakeText, resolutionText) for its labels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/LocalizedString.h"

namespace corvid::Audio {
class AudioManager;
}

namespace corvid::UI {

class OptionsSetter : public rs::Component {
public:
    /// The preferences key of the camera-shake switch (1 on, 0 off).
    static constexpr const char* kCameraShakeKey = "CameraShake";

    /// The process-wide camera-shake switch: false until an options screen first refreshes. The camera-shake
    /// facility applies no shake while it is off.
    static inline bool cameraShakeOn = false;
    /// Raised when the switch is set, with its new value.
    static inline rs::Event<bool> cameraShakeChanged;

    // Label texts (scene-set keys).
    LocalizedString bgmLabel, sfxLabel, cameraShakeLabel, resolutionLabel, onString, offString;

    // What the labels show.
    std::string bgmText, sfxText, cameraShakeText, resolutionText;
    /// Whether the resolution option can be pressed.
    bool resolutionInteractable = true;

    /// Shows and applies the stored settings (when the screen opens).
    void Refresh();
    /// Music volume + 0.25, back to 0 past 1.
    void OnClickBGMVolume();
    /// Effects volume + 0.25, back to 0 past 1.
    void OnClickSFXVolume();
    /// Flips the camera-shake switch.
    void OnClickCameraShake();
    /// Greys out the resolution option (this edition has none).
    void DisableResolution();
    /// No action in this edition.
    void SetFullscreen(bool) {}
    /// No action in this edition.
    void SetResolution(int) {}

    void SetBGM(float volume);
    void SetSFX(float volume);
    void SetCameraShake(bool on);

    /// "100%": a volume 0..1 as a whole percentage.
    static std::string Percent(float volume);

protected:
    void Start() override;

private:
    Audio::AudioManager* Manager();
    Audio::AudioManager* AM = nullptr;
};

}  // namespace corvid::UI
