/*
 * Connects the widgets of an options screen to the places that hold the settings: AudioManager,
 * ComfortSettings, Preferences, LanguageSetter and the platform's full-screen state. A widget's
 * change enters through a Set or Choose method, which passes the value on. The volume, strength,
 * camera-shake and full-screen setters then write the result back to their widget without
 * notification and rebuild the labels through Redraw. Refresh goes the other way and fills the
 * screen from the current settings. The audio manager is cached in AM: Manager looks it up when
 * the cache is empty, while Redraw uses the cached pointer as it is.
 */
#include "game/ui/OptionsSetter.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/localization/LocalizedStringField.h"
#include "game/shared/ComfortSettings.h"

namespace corvid::UI {
namespace {
// Registers the fields and methods under the names that scenes use, when the program's static
// objects are constructed. The strings are separate from the C++ names: renaming a member while
// keeping its string leaves scene data valid, but changing a string breaks the bindings that use
// it.
const rs::Reflect<OptionsSetter> kOptionsSetter =
    rs::Reflect<OptionsSetter>("OptionsSetter")
        .Field("bgmLabel", &OptionsSetter::bgmLabel)
        .Field("sfxLabel", &OptionsSetter::sfxLabel)
        .Field("cameraShakeLabel", &OptionsSetter::cameraShakeLabel)
        .Field("fullscreenLabel", &OptionsSetter::fullscreenLabel)
        .Field("resolutionLabel", &OptionsSetter::resolutionLabel)
        .Field("onString", &OptionsSetter::onString)
        .Field("offString", &OptionsSetter::offString)
        .Field("bgmTMP", &OptionsSetter::bgmTMP)
        .Field("sfxTMP", &OptionsSetter::sfxTMP)
        .Field("cameraShakeTMP", &OptionsSetter::cameraShakeTMP)
        .Field("fullscreenTMP", &OptionsSetter::fullscreenTMP)
        .Field("bgmSlider", &OptionsSetter::bgmSlider)
        .Field("sfxSlider", &OptionsSetter::sfxSlider)
        .Field("cameraShakeToggle", &OptionsSetter::cameraShakeToggle)
        .Field("fullscreenToggle", &OptionsSetter::fullscreenToggle)
        .Field("fullscreenRow", &OptionsSetter::fullscreenRow)
        .Field("languageToggles", &OptionsSetter::languageToggles)
        .Field("sfxPreview", &OptionsSetter::sfxPreview)
        .Field("onBack", &OptionsSetter::onBack)
        .Method("Refresh", &OptionsSetter::Refresh)
        .Method("SetBGM", &OptionsSetter::SetBGM)
        .Method("SetSFX", &OptionsSetter::SetSFX)
        .Method("SetCameraShake", &OptionsSetter::SetCameraShake)
        .Method("SetFullscreen", &OptionsSetter::SetFullscreen)
        .Method("ChooseLanguage", &OptionsSetter::ChooseLanguage)
        .Method("OnClickBGMVolume", &OptionsSetter::OnClickBGMVolume)
        .Method("OnClickSFXVolume", &OptionsSetter::OnClickSFXVolume)
        .Method("OnClickCameraShake", &OptionsSetter::OnClickCameraShake)
        .Method("Back", &OptionsSetter::Back)
        .Field("shakeStrengthLabel", &OptionsSetter::shakeStrengthLabel)
        .Field("effectsOpacityLabel", &OptionsSetter::effectsOpacityLabel)
        .Field("stickSizeLabel", &OptionsSetter::stickSizeLabel)
        .Field("stickOpacityLabel", &OptionsSetter::stickOpacityLabel)
        .Field("shakeStrengthTMP", &OptionsSetter::shakeStrengthTMP)
        .Field("effectsOpacityTMP", &OptionsSetter::effectsOpacityTMP)
        .Field("stickSizeTMP", &OptionsSetter::stickSizeTMP)
        .Field("stickOpacityTMP", &OptionsSetter::stickOpacityTMP)
        .Field("shakeStrengthSlider", &OptionsSetter::shakeStrengthSlider)
        .Field("effectsOpacitySlider", &OptionsSetter::effectsOpacitySlider)
        .Field("stickSizeSlider", &OptionsSetter::stickSizeSlider)
        .Field("stickOpacitySlider", &OptionsSetter::stickOpacitySlider)
        .Field("damageNumbersToggle", &OptionsSetter::damageNumbersToggle)
        .Field("elementShapesToggle", &OptionsSetter::elementShapesToggle)
        .Field("floatingSticksToggle", &OptionsSetter::floatingSticksToggle)
        .Field("leftHandedToggle", &OptionsSetter::leftHandedToggle)
        .Field("aimAssistToggle", &OptionsSetter::aimAssistToggle)
        .Field("screenFlashToggles", &OptionsSetter::screenFlashToggles)
        .Field("textSizeToggles", &OptionsSetter::textSizeToggles)
        .Field("pageTabs", &OptionsSetter::pageTabs)
        .Field("pages", &OptionsSetter::pages)
        .Method("SetDamageNumbers", &OptionsSetter::SetDamageNumbers)
        .Method("ChooseScreenFlashes", &OptionsSetter::ChooseScreenFlashes)
        .Method("SetShakeStrength", &OptionsSetter::SetShakeStrength)
        .Method("SetEffectsOpacity", &OptionsSetter::SetEffectsOpacity)
        .Method("ChooseTextSize", &OptionsSetter::ChooseTextSize)
        .Method("SetElementShapes", &OptionsSetter::SetElementShapes)
        .Method("SetStickSize", &OptionsSetter::SetStickSize)
        .Method("SetStickOpacity", &OptionsSetter::SetStickOpacity)
        .Method("SetFloatingSticks", &OptionsSetter::SetFloatingSticks)
        .Method("SetLeftHanded", &OptionsSetter::SetLeftHanded)
        .Method("SetAimAssist", &OptionsSetter::SetAimAssist)
        .Method("ChoosePage", &OptionsSetter::ChoosePage);

/// Dragging a slider changes the effects volume every frame; one preview at a time is enough to hear it.
constexpr double kPreviewInterval = 0.15;

// Skips a label the scene left unset, so Redraw can pass each one without testing it first.
void Show(rs::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Sets the switch without raising its change event. With the event, showing a setting would run
// the setter bound to the toggle and write the setting again.
void ShowSwitch(const rs::Ref<rs::Toggle>& toggle, bool on) {
    if (rs::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// Quiet for the same reason: the strength setters call this themselves, so a notifying change
// could lead straight back into the setter that made it.
void ShowSlider(const rs::Ref<rs::Slider>& slider, float value) {
    if (rs::Slider* s = slider.get()) s->SetValueWithoutNotify(value);
}

/// Switches on toggle `index` of a row of choices, and the others off, raising nothing.
void ShowChoice(const std::vector<rs::Ref<rs::Toggle>>& toggles, int index) {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // The others are switched off explicitly rather than left to the toggle group. Index 1 in
        // a row of three gives off, on, off; an index outside the row matches nothing and leaves
        // the whole row off.
        if (rs::Toggle* t = toggles[i].get()) t->SetIsOnWithoutNotify(static_cast<int>(i) == index);
    }
}

/// Whether toggle `index` of the row exists and is on (the one switched off by its group is ignored).
bool ChoiceMade(const std::vector<rs::Ref<rs::Toggle>>& toggles, int index, const char* what) {
    // A row of three accepts 0 to 2. An empty row accepts nothing, so a choice without its toggles
    // in the scene ends here with an error.
    if (index < 0 || static_cast<std::size_t>(index) >= toggles.size()) {
        rs::Log::Error(std::string("OptionsSetter: there is no ") + what + " " + std::to_string(index));
        return false;
    }
    rs::Toggle* toggle = toggles[static_cast<std::size_t>(index)].get();
    // A slot whose toggle is missing counts as chosen, since there is no state to contradict the
    // call.
    return !toggle || toggle->isOn;
}
}  // namespace

// Rounds to the nearest whole number instead of cutting off: 0.29f times 100 is slightly below 29
// and would otherwise show as 28%. Halves go up, so 0.125 gives "13%". The value is not clamped;
// 1.5 would give "150%".
std::string OptionsSetter::Percent(float volume) {
    return std::to_string(std::lround(static_cast<double>(volume) * 100.0)) + "%";
}

// Only the row is hidden; SetFullscreen makes the same platform test itself, so a call that
// reaches it by another way does nothing either.
void OptionsSetter::Awake() {
    if (!rs::Platform::HasWindows()) {
        if (rs::Entity* row = fullscreenRow.get()) row->SetActive(false);
    }
}

// Refresh comes first and draws the labels in the current language; the observer then covers later
// language changes.
void OptionsSetter::Start() {
    AM = Audio::AudioManager::Instance;
    Refresh();
    AddObserver(this, NotificationHandler::Bind(this, &OptionsSetter::OnLanguageChanged), LanguageSetter::ChangedEvent);
}

// Binds the same object, method and event as Start did, so that the registration made there is the
// one removed.
void OptionsSetter::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &OptionsSetter::OnLanguageChanged),
                   LanguageSetter::ChangedEvent);
}

void OptionsSetter::Update() {
    // F11 and Alt+Enter switch full screen without this screen; the switch follows them.
    rs::Toggle* toggle = fullscreenToggle.get();
    // Compares before writing, so the labels are rebuilt only in a frame where the two differ and
    // not on every update.
    if (toggle && toggle->isOn != rs::Platform::IsFullScreen()) {
        toggle->SetIsOnWithoutNotify(rs::Platform::IsFullScreen());
        Redraw();
    }
}

// Looks the manager up again as long as none was found, so a screen that started before the audio
// manager existed picks it up on a later call. Returns nullptr, with a warning, when there still
// is none; callers must test for that.
Audio::AudioManager* OptionsSetter::Manager() {
    if (!AM) AM = Audio::AudioManager::Instance;
    if (!AM) rs::Log::Warning("OptionsSetter: there is no AudioManager");
    return AM;
}

// Sends the current volumes and camera-shake setting through their own setters, so sliders, labels
// and the shaker are updated by the same code as a user's change. SetSFX sees an unchanged volume
// here and plays no preview.
void OptionsSetter::Refresh() {
    if (Audio::AudioManager* am = Manager()) {
        SetBGM(am->MusicVolume());
        SetSFX(am->SFXVolume());
    }
    // A missing key counts as on. Any stored value other than 1 counts as off, and SetCameraShake
    // then writes the result back as 1 or 0.
    SetCameraShake(rs::Preferences::GetInt(kCameraShakeKey, 1) == 1);
    // Sets the toggle directly instead of calling SetFullscreen, so opening the screen never asks
    // the platform to change the display mode.
    if (rs::Toggle* toggle = fullscreenToggle.get()) toggle->SetIsOnWithoutNotify(rs::Platform::IsFullScreen());
    // The language's enum value is used as the position in the row, so both must keep the same
    // order. A language beyond the end of the row switches no toggle on.
    const auto current = static_cast<std::size_t>(LocalizationSystem::language);
    if (current < languageToggles.size()) {
        if (rs::Toggle* toggle = languageToggles[current].get()) toggle->SetIsOnWithoutNotify(true);
    }
    ComfortSettings::Apply();
    ShowComforts();
    Redraw();
}

// Fills the widgets from the ComfortSettings getters and also makes _page visible, which is why
// ChoosePage ends here. The percentage labels are left to Redraw.
void OptionsSetter::ShowComforts() {
    ShowSwitch(damageNumbersToggle, ComfortSettings::DamageNumbers());
    ShowChoice(screenFlashToggles, static_cast<int>(ComfortSettings::ScreenFlashes()));
    ShowSlider(shakeStrengthSlider, ComfortSettings::ShakeStrength());
    ShowSlider(effectsOpacitySlider, ComfortSettings::EffectsOpacity());
    ShowChoice(textSizeToggles, ComfortSettings::TextSize());
    ShowSwitch(elementShapesToggle, ComfortSettings::ElementShapes());
    ShowSlider(stickSizeSlider, ComfortSettings::StickSize());
    ShowSlider(stickOpacitySlider, ComfortSettings::StickOpacity());
    ShowSwitch(floatingSticksToggle, ComfortSettings::FloatingSticks());
    ShowSwitch(leftHandedToggle, ComfortSettings::LeftHanded());
    ShowSwitch(aimAssistToggle, ComfortSettings::AimAssist());
    ShowChoice(pageTabs, _page);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Exactly the page whose position equals _page is active; the others are deactivated,
        // including one shown before.
        if (rs::Entity* page = pages[i].get()) page->SetActive(static_cast<int>(i) == _page);
    }
}

// Rebuilds the texts from the label strings and the current values, so one call serves both a
// changed value and a changed language.
void OptionsSetter::Redraw() {
    auto onOff = [this](bool on) { return " " + (on ? onString.value() : offString.value()); };
    // Uses AM rather than Manager, so redrawing without an audio manager logs no warning. The two
    // volume texts then keep what they held before.
    if (Audio::AudioManager* am = AM) {
        bgmText = bgmLabel.value() + " " + Percent(am->MusicVolume()) + ".";
        sfxText = sfxLabel.value() + " " + Percent(am->SFXVolume()) + ".";
    }
    cameraShakeText = cameraShakeLabel.value() + onOff(cameraShakeOn);
    fullscreenText = fullscreenLabel.value() + onOff(rs::Platform::IsFullScreen());
    Show(bgmTMP.get(), bgmText);
    Show(sfxTMP.get(), sfxText);
    Show(cameraShakeTMP.get(), cameraShakeText);
    Show(fullscreenTMP.get(), fullscreenText);
    Show(shakeStrengthTMP.get(), shakeStrengthLabel.value() + " " + Percent(ComfortSettings::ShakeStrength()));
    Show(effectsOpacityTMP.get(), effectsOpacityLabel.value() + " " + Percent(ComfortSettings::EffectsOpacity()));
    Show(stickSizeTMP.get(), stickSizeLabel.value() + " " + Percent(ComfortSettings::StickSize()));
    Show(stickOpacityTMP.get(), stickOpacityLabel.value() + " " + Percent(ComfortSettings::StickOpacity()));
}

void OptionsSetter::SetDamageNumbers(bool on) { ComfortSettings::SetDamageNumbers(on); }

void OptionsSetter::ChooseScreenFlashes(int mode) {
    // Choosing another toggle in a group can raise a change on the one going off as well; that
    // call stops here, and only the toggle now on sets the mode.
    if (!ChoiceMade(screenFlashToggles, mode, "screen-flash choice")) return;
    // The position in the row becomes the FlashMode value, so reordering the toggles means
    // reordering the enum, and the reverse.
    ComfortSettings::SetScreenFlashes(static_cast<ComfortSettings::FlashMode>(mode));
}

void OptionsSetter::SetShakeStrength(float strength) {
    ComfortSettings::SetShakeStrength(strength);
    // Reads the value back instead of showing `strength`, so the slider and the label agree with
    // what ComfortSettings holds.
    ShowSlider(shakeStrengthSlider, ComfortSettings::ShakeStrength());
    Redraw();
}

void OptionsSetter::SetEffectsOpacity(float opacity) {
    ComfortSettings::SetEffectsOpacity(opacity);
    ShowSlider(effectsOpacitySlider, ComfortSettings::EffectsOpacity());
    Redraw();
}

void OptionsSetter::ChooseTextSize(int step) {
    if (!ChoiceMade(textSizeToggles, step, "text size")) return;
    ComfortSettings::SetTextSize(step);
}

void OptionsSetter::SetElementShapes(bool on) { ComfortSettings::SetElementShapes(on); }

void OptionsSetter::SetStickSize(float size) {
    ComfortSettings::SetStickSize(size);
    ShowSlider(stickSizeSlider, ComfortSettings::StickSize());
    Redraw();
}

void OptionsSetter::SetStickOpacity(float opacity) {
    ComfortSettings::SetStickOpacity(opacity);
    ShowSlider(stickOpacitySlider, ComfortSettings::StickOpacity());
    Redraw();
}

void OptionsSetter::SetFloatingSticks(bool on) { ComfortSettings::SetFloatingSticks(on); }
void OptionsSetter::SetLeftHanded(bool on) { ComfortSettings::SetLeftHanded(on); }
void OptionsSetter::SetAimAssist(bool on) { ComfortSettings::SetAimAssist(on); }

// The page is remembered in this component only, so Refresh on the same screen reopens the page
// last chosen.
void OptionsSetter::ChoosePage(int index) {
    if (!ChoiceMade(pageTabs, index, "options page")) return;
    _page = index;
    ShowComforts();
}

void OptionsSetter::OnLanguageChanged(const NotificationArg&, const NotificationArg&) { Redraw(); }

// Without an audio manager nothing changes, not even the label. Otherwise the slider shows the
// volume the manager reports after the call, not the one asked for.
void OptionsSetter::SetBGM(float volume) {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    am->SetMusicVolume(volume);
    if (rs::Slider* slider = bgmSlider.get()) slider->SetValueWithoutNotify(am->MusicVolume());
    Redraw();
}

void OptionsSetter::SetSFX(float volume) {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    // Must be read before SetSFXVolume, which would make the old volume unavailable for the
    // comparison.
    const bool changed = am->SFXVolume() != volume;
    am->SetSFXVolume(volume);
    if (rs::Slider* slider = sfxSlider.get()) slider->SetValueWithoutNotify(am->SFXVolume());
    Redraw();
    const double now = rs::Time::unscaledTime();
    // The preview comes after the new volume is set, so it is heard at that level. With a preview
    // at 10.00 s, a change at 10.10 s still sets the volume but stays silent, and one at 10.20 s
    // plays again. A negative _lastPreviewAt means none has played yet.
    if (changed && sfxPreview && (_lastPreviewAt < 0 || now - _lastPreviewAt >= kPreviewInterval)) {
        _lastPreviewAt = now;
        sfxPreview->Play();
    }
}

// Updates the shared flag and the shaker before raising cameraShakeChanged, so listeners that read
// either one already find the new value. The preference is written after the listeners have run.
void OptionsSetter::SetCameraShake(bool on) {
    cameraShakeOn = on;
    rs::CameraShaker::SetEnabled(on);
    if (rs::Toggle* toggle = cameraShakeToggle.get()) toggle->SetIsOnWithoutNotify(on);
    cameraShakeChanged.Invoke(on);
    rs::Preferences::SetInt(kCameraShakeKey, on ? 1 : 0);
    Redraw();
}

void OptionsSetter::SetFullscreen(bool on) {
    if (!rs::Platform::HasWindows()) return;
    rs::Platform::SetFullScreen(on);
    // Shows the state the platform reports, not the one requested; if the two come to differ
    // later, Update corrects the toggle.
    if (rs::Toggle* toggle = fullscreenToggle.get()) toggle->SetIsOnWithoutNotify(rs::Platform::IsFullScreen());
    Redraw();
}

void OptionsSetter::ChooseLanguage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= languageToggles.size()) {
        rs::Log::Error("OptionsSetter: there is no language " + std::to_string(index));
        return;
    }
    rs::Toggle* toggle = languageToggles[static_cast<std::size_t>(index)].get();
    // Moving from language 0 to 2 can call this for both toggles; the call for 0 finds its toggle
    // off and returns, and the call for 2 goes on.
    if (toggle && !toggle->isOn) return;
    // Nothing is redrawn here; the labels follow when LanguageSetter::ChangedEvent reaches
    // OnLanguageChanged.
    LanguageSetter::Choose(static_cast<LocalizationSystem::Language>(index), this);
}

void OptionsSetter::OnClickBGMVolume() {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    float v = am->MusicVolume() + 0.25f;
    // Exactly 1 is kept, so 0.5 goes to 0.75, 1 and then 0. A volume off the quarter steps also
    // wraps once it passes 1: 0.8 gives 1.05 and so 0.
    SetBGM(v > 1.0f ? 0.0f : v);
}

void OptionsSetter::OnClickSFXVolume() {
    Audio::AudioManager* am = Manager();
    if (!am) return;
    float v = am->SFXVolume() + 0.25f;
    SetSFX(v > 1.0f ? 0.0f : v);
}

// Flips the flag shared by the whole process, so the result does not depend on which screen set it
// last.
void OptionsSetter::OnClickCameraShake() { SetCameraShake(!cameraShakeOn); }

void OptionsSetter::DisableResolution() {
    resolutionInteractable = false;
    resolutionText = resolutionLabel.value() + " -";
}

}  // namespace corvid::UI
