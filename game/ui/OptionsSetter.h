#pragma once
// The options screen (title scene and pause menu): the music and effects volumes, the camera-shake switch, the
// language and, on the desktop, full screen. The settings live in the preferences ("MusicVolume", "SFXVolume",
// "CameraShake", "Language"; full screen under the host's "Fullscreen"); Refresh shows them as stored when the
// screen opens.
//
// The screen's widgets are optional and scene-set: each volume has a slider (its changes call SetBGM / SetSFX)
// and a label showing "<label> 75%."; the two switches are toggles with labels "<label> On"; the languages are a
// row of toggles in a toggle group, in the order of LocalizationSystem::Language, each calling ChooseLanguage
// with its index. A screen with buttons instead of sliders cycles the volumes in quarter steps
// (OnClickBGMVolume, OnClickSFXVolume) and flips the switch (OnClickCameraShake).
//
// The clarity and touch options (ComfortSettings) are laid out the same way: a switch per on/off option, a
// slider per strength (its label shows "<label> 75%"), and a row of toggles in a group for the screen flashes
// (full, soft, off) and the text size (three steps). The screen is split in pages chosen by a row of tabs.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"
#include "game/localization/LocalizedString.h"

namespace rs {
class Entity;
class Slider;
class Text;
class Toggle;
}  // namespace rs

namespace corvid::Audio {
class AudioManager;
struct SoundEffectSO;
}  // namespace corvid::Audio

namespace corvid::UI {

class OptionsSetter : public rs::Component {
public:
    /// The preferences key of the camera-shake switch (1 on, 0 off).
    static constexpr const char* kCameraShakeKey = "CameraShake";

    /// The process-wide camera-shake switch: false until an options screen first refreshes. It drives the
    /// camera shaker's own switch: while it is off, no shake moves the camera.
    static inline bool cameraShakeOn = false;
    /// Raised when the switch is set, with its new value.
    static inline rs::Event<bool> cameraShakeChanged;

    // Label texts (scene-set keys).
    LocalizedString bgmLabel, sfxLabel, cameraShakeLabel, resolutionLabel, onString, offString, fullscreenLabel;

    // Where the settings are shown (scene-set, each optional).
    rs::Ref<rs::Text> bgmTMP, sfxTMP, cameraShakeTMP, fullscreenTMP;
    rs::Ref<rs::Slider> bgmSlider, sfxSlider;
    rs::Ref<rs::Toggle> cameraShakeToggle, fullscreenToggle;
    /// The full-screen row; switched off where the game has no window to make full screen (phones).
    rs::Ref<rs::Entity> fullscreenRow;
    /// One toggle per language, in the order English, Japanese, Chinese, Portuguese.
    std::vector<rs::Ref<rs::Toggle>> languageToggles;
    /// Played when the effects volume changes, so the new level is heard at once (optional).
    Audio::SoundEffectSO* sfxPreview = nullptr;
    /// Raised by Back (the screen's back button); the scene decides where it leads.
    rs::Event<> onBack;

    // The clarity and touch options (scene-set, each optional).
    LocalizedString shakeStrengthLabel, effectsOpacityLabel, stickSizeLabel, stickOpacityLabel;
    rs::Ref<rs::Text> shakeStrengthTMP, effectsOpacityTMP, stickSizeTMP, stickOpacityTMP;
    rs::Ref<rs::Slider> shakeStrengthSlider, effectsOpacitySlider, stickSizeSlider, stickOpacitySlider;
    rs::Ref<rs::Toggle> damageNumbersToggle, elementShapesToggle, floatingSticksToggle, leftHandedToggle,
        aimAssistToggle;
    /// Full, soft, off.
    std::vector<rs::Ref<rs::Toggle>> screenFlashToggles;
    /// The three text sizes, smallest first.
    std::vector<rs::Ref<rs::Toggle>> textSizeToggles;
    /// The page tabs and their pages, same order; the first page shows when the screen first opens.
    std::vector<rs::Ref<rs::Toggle>> pageTabs;
    std::vector<rs::Ref<rs::Entity>> pages;

    // What the labels show.
    std::string bgmText, sfxText, cameraShakeText, resolutionText, fullscreenText;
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
    /// Switches the display to full screen or back (desktop); the host keeps the choice.
    void SetFullscreen(bool on);
    /// No action in this edition.
    void SetResolution(int) {}
    /// Makes language `index` current when its toggle is the one on (the one switched off is ignored).
    void ChooseLanguage(int index);
    /// Raises onBack.
    void Back() { onBack.Invoke(); }

    void SetDamageNumbers(bool on);
    /// Screen flashes 0 full, 1 soft, 2 off, when its toggle is the one on.
    void ChooseScreenFlashes(int mode);
    void SetShakeStrength(float strength);
    void SetEffectsOpacity(float opacity);
    /// Text size step 0..2, when its toggle is the one on.
    void ChooseTextSize(int step);
    void SetElementShapes(bool on);
    void SetStickSize(float size);
    void SetStickOpacity(float opacity);
    void SetFloatingSticks(bool on);
    void SetLeftHanded(bool on);
    void SetAimAssist(bool on);
    /// Shows page `index`, when its tab is the one on.
    void ChoosePage(int index);
    /// The page shown.
    int currentPage() const { return _page; }

    void SetBGM(float volume);
    void SetSFX(float volume);
    void SetCameraShake(bool on);

    /// "100%": a volume 0..1 as a whole percentage.
    static std::string Percent(float volume);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Audio::AudioManager* Manager();
    /// Shows the settings in the current language, changing none of them.
    void Redraw();
    void OnLanguageChanged(const NotificationArg&, const NotificationArg&);

    Audio::AudioManager* AM = nullptr;
    double _lastPreviewAt = -1;
    int _page = 0;
    /// Shows the clarity and touch options as stored, changing none of them.
    void ShowComforts();
};

}  // namespace corvid::UI
