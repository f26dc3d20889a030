/*
 * Buys rune levels by press and hold. Submit and click events, combined with the selection and
 * pointer flags, lead to StartPress, which starts a coroutine that fills the slider; once the hold
 * time is reached, LevelUp raises the level and takes the points. Release ends a hold early. Each
 * level change raises onLevel, through which the row and its tree work out the locks again and set
 * them here with SetLocked.
 */
#include "game/title/RuneUnlocker.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputActionAsset.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/battle/PointsTracker.h"
#include "game/input/InputActionsField.h"
#include "game/progression/RuneData.h"
#include "game/title/RuneIcon.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<RuneUnlocker> kRuneUnlocker = rs::Reflect<RuneUnlocker>("RuneUnlocker")
                                                    .Field("rune", &RuneUnlocker::rune)
                                                    .Field("inputs", &RuneUnlocker::inputs)
                                                    .Field("toggle", &RuneUnlocker::toggle)
                                                    .Field("button", &RuneUnlocker::button)
                                                    .Field("levelupSlider", &RuneUnlocker::levelupSlider)
                                                    .Field("levelupParticles", &RuneUnlocker::levelupParticles)
                                                    .Field("maxLevel", &RuneUnlocker::maxLevel)
                                                    .Field("holdToUnlockTime", &RuneUnlocker::holdToUnlockTime)
                                                    .Field("onLevel", &RuneUnlocker::onLevel);
}  // namespace

RuneData* RuneUnlocker::runeData() const { return rune ? rune->data() : nullptr; }

std::int32_t RuneUnlocker::level() const {
    const RuneData* data = runeData();
    return data ? data->level : 0;
}

void RuneUnlocker::SetLevel(std::int32_t value) {
    RuneData* data = runeData();
    if (!data) return;
    data->level = value;
    // A rune at level 0 has a toggle that cannot be used; from level 1 on it can.
    if (toggle) toggle->SetInteractable(value != 0);
    // `rune` is known to be set here, because runeData() returned data through it.
    rune->Refresh();
    onLevel.Invoke();
}

bool RuneUnlocker::toggleOn() const { return toggle && toggle->isOn; }
void RuneUnlocker::SetToggleOn(bool on) {
    if (toggle) toggle->SetIsOn(on);
}
// The lock has no field of its own: it is the button's interactable state, so changing that
// elsewhere changes the lock too. Without a button the rune counts as open.
bool RuneUnlocker::locked() const { return button && !button->interactable; }
void RuneUnlocker::SetLocked(bool value) {
    if (button) button->SetInteractable(!value);
    // A closed row's runes are drawn grey, so the player sees which rows the levels bought so far reach.
    if (rs::Image* icon = rune ? rune->iconImage.get() : nullptr) icon->SetLocked(value);
}
std::int32_t RuneUnlocker::costPerLevel() const {
    const RuneData* data = runeData();
    return data ? data->costPerLevel : 0;
}

void RuneUnlocker::Start() {
    const rs::InputActionAsset* asset = inputs.get();
    // Without an asset both actions stay null, and the tests here and in Unbind skip them.
    _submitAction = asset ? asset->FindAction("UI/Submit") : nullptr;
    _clickAction = asset ? asset->FindAction("UI/Click") : nullptr;
    if (_submitAction) _submitAction->performed.AddListener(this, &RuneUnlocker::OnSubmit);
    if (_clickAction) _clickAction->performed.AddListener(this, &RuneUnlocker::OnClick);
}

void RuneUnlocker::Unbind() {
    if (_submitAction) _submitAction->performed.RemoveListener(this, &RuneUnlocker::OnSubmit);
    if (_clickAction) _clickAction->performed.RemoveListener(this, &RuneUnlocker::OnClick);
    // Cleared so that a second Unbind finds nothing to remove.
    _submitAction = nullptr;
    _clickAction = nullptr;
}

// Disabling ends a hold but keeps the input listeners; those go only on destruction.
void RuneUnlocker::OnDisable() { Release(); }
void RuneUnlocker::OnDestroy() { Unbind(); }

void RuneUnlocker::OnPointerEnter(rs::PointerEventData&) {
    _isPointerOn = true;
    // The click, the selection and the pointer's arrival can come in different orders. Whichever
    // completes the set while the click is held starts the press, and the isHolding() test keeps a
    // running hold from being restarted.
    if (_clickHeld && _isSelected && !isHolding()) StartPress();
}
void RuneUnlocker::OnPointerExit(rs::PointerEventData&) { _isPointerOn = false; }

void RuneUnlocker::OnSelect() {
    _isSelected = true;
    if (_clickHeld && _isPointerOn && !isHolding()) StartPress();
}

void RuneUnlocker::OnDeselect() {
    _isSelected = false;
    Release();
}

void RuneUnlocker::OnSubmit(const rs::InputAction::CallbackContext& context) {
    // Both actions report press and release through `performed`; a value of 0 means release.
    if (context.ReadValue() != 0) {
        if (_isSelected) StartPress();
    } else {
        Release();
    }
}

void RuneUnlocker::OnClick(const rs::InputAction::CallbackContext& context) {
    if (context.ReadValue() == 0) {
        _clickHeld = false;
        Release();
        return;
    }
    _clickHeld = true;
    if (_isPointerOn) StartPress();
}

void RuneUnlocker::StartPress() {
    // Ending the previous hold first keeps two coroutines from filling the slider and buying at
    // once.
    Release();
    if (locked() || !_isSelected) return;
    // The toggle is set before the level and price tests, so a rune that is at its highest level
    // or too dear to raise can still be selected.
    if (toggle && toggle->interactable) toggle->SetIsOn(true);
    if (level() >= maxLevel) return;
    if (costPerLevel() >= PointsTracker::pts()) return;
    _pressAndHoldCoroutine = StartCoroutine(PressAndHoldCR());
}

void RuneUnlocker::Release() {
    StopCoroutine(_pressAndHoldCoroutine);
    if (levelupSlider) levelupSlider->SetValue(0);
}

rs::Coroutine RuneUnlocker::PressAndHoldCR() {
    float timer = 0;
    while (true) {
        co_await rs::NextFrame{};
        // Unscaled time keeps the hold running at real speed even when the game's time scale is 0.
        timer += rs::Time::unscaledDeltaTime();
        // The slider shows the held share: 0.5 seconds of a 2 second hold gives 0.25. A hold time
        // of 0 would divide by zero, so it shows full and buys after the first frame.
        if (levelupSlider) levelupSlider->SetValue(holdToUnlockTime > 0 ? timer / holdToUnlockTime : 1);
        if (timer >= holdToUnlockTime) break;
    }
    LevelUp();
}

void RuneUnlocker::LevelUp() {
    SetLevel(level() + 1);
    if (rune) rune->Refresh();
    if (toggle) toggle->SetIsOn(true);
    if (levelupSlider) levelupSlider->SetValue(0);
    if (levelupParticles) levelupParticles->Play();
    PointsTracker::SetPts(PointsTracker::pts() - costPerLevel());
    // SetLevel already raised onLevel before the points were taken; this second call lets
    // listeners see the balance after payment.
    onLevel.Invoke();
}

}  // namespace corvid::RuneSystem
