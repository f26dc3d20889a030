/*
 * Stores each option as a preference and guards its range on both sides: setters clamp what they
 * write, getters clamp what they read, so a stored value from elsewhere can't escape the limits.
 * Each setter writes first and then calls Changed, because Apply and the listeners read the
 * preferences back rather than being handed the value. No setter compares with the old value, so
 * setting the same one again still notifies.
 */
#include "game/shared/ComfortSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Preferences.h"
#include "engine/tween/CameraShaker.h"
#include "engine/ui/Text.h"

namespace corvid {
namespace {

// Any stored number other than 0 reads as on.
bool GetBool(const char* key, bool fallback) { return rs::Preferences::GetInt(key, fallback ? 1 : 0) != 0; }

float GetRange(const char* key, float lo, float hi, float fallback) {
    const float v = rs::Preferences::GetFloat(key, fallback);
    // std::clamp would let a NaN through, so a value that isn't finite becomes the fallback
    // instead. Finite ones go to the nearest limit: 5 in a range of 0.25 to 1 reads as 1.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

bool ComfortSettings::DamageNumbers() { return GetBool(kDamageNumbersKey, true); }
void ComfortSettings::SetDamageNumbers(bool on) {
    rs::Preferences::SetInt(kDamageNumbersKey, on ? 1 : 0);
    Changed();
}

ComfortSettings::FlashMode ComfortSettings::ScreenFlashes() {
    const int v = rs::Preferences::GetInt(kScreenFlashesKey, 0);
    // Clamped before the cast so that the result is one of the three named modes; a stored 7 reads
    // as Off.
    return static_cast<FlashMode>(std::clamp(v, 0, 2));
}
void ComfortSettings::SetScreenFlashes(FlashMode mode) {
    rs::Preferences::SetInt(kScreenFlashesKey, std::clamp(static_cast<int>(mode), 0, 2));
    Changed();
}

float ComfortSettings::ShakeStrength() { return GetRange(kShakeStrengthKey, kMinShake, kMaxShake, 1.0f); }
void ComfortSettings::SetShakeStrength(float strength) {
    rs::Preferences::SetFloat(kShakeStrengthKey, std::clamp(strength, kMinShake, kMaxShake));
    Changed();
}

float ComfortSettings::EffectsOpacity() {
    return GetRange(kEffectsOpacityKey, kMinEffectsOpacity, kMaxEffectsOpacity, 1.0f);
}
void ComfortSettings::SetEffectsOpacity(float opacity) {
    // An opacity of 0.1 is stored as 0.25, so the effects can't be turned fully invisible through
    // this setter.
    rs::Preferences::SetFloat(kEffectsOpacityKey, std::clamp(opacity, kMinEffectsOpacity, kMaxEffectsOpacity));
    Changed();
}

// TextScale uses the result directly as an index into kTextScales, so this clamp also keeps that
// lookup inside the array. A stored 9 gives step 2, a scale of 1.3.
int ComfortSettings::TextSize() { return std::clamp(rs::Preferences::GetInt(kTextSizeKey, 0), 0, kTextSizeSteps - 1); }
void ComfortSettings::SetTextSize(int step) {
    rs::Preferences::SetInt(kTextSizeKey, std::clamp(step, 0, kTextSizeSteps - 1));
    Changed();
}

bool ComfortSettings::ElementShapes() { return GetBool(kElementShapesKey, false); }
void ComfortSettings::SetElementShapes(bool on) {
    rs::Preferences::SetInt(kElementShapesKey, on ? 1 : 0);
    Changed();
}

float ComfortSettings::StickSize() { return GetRange(kStickSizeKey, kMinStickSize, kMaxStickSize, 1.0f); }
void ComfortSettings::SetStickSize(float size) {
    rs::Preferences::SetFloat(kStickSizeKey, std::clamp(size, kMinStickSize, kMaxStickSize));
    Changed();
}

float ComfortSettings::StickOpacity() { return GetRange(kStickOpacityKey, kMinStickOpacity, kMaxStickOpacity, 1.0f); }
void ComfortSettings::SetStickOpacity(float opacity) {
    rs::Preferences::SetFloat(kStickOpacityKey, std::clamp(opacity, kMinStickOpacity, kMaxStickOpacity));
    Changed();
}

bool ComfortSettings::FloatingSticks() { return GetBool(kFloatingSticksKey, true); }
void ComfortSettings::SetFloatingSticks(bool on) {
    rs::Preferences::SetInt(kFloatingSticksKey, on ? 1 : 0);
    Changed();
}

bool ComfortSettings::LeftHanded() { return GetBool(kLeftHandedKey, false); }
void ComfortSettings::SetLeftHanded(bool on) {
    rs::Preferences::SetInt(kLeftHandedKey, on ? 1 : 0);
    Changed();
}

bool ComfortSettings::AimAssist() { return GetBool(kAimAssistKey, false); }
void ComfortSettings::SetAimAssist(bool on) {
    rs::Preferences::SetInt(kAimAssistKey, on ? 1 : 0);
    Changed();
}

// Covers only the two settings the engine keeps a copy of; the others have to be read through
// their getters.
void ComfortSettings::Apply() {
    rs::Text::SetSizeScale(TextScale());
    rs::CameraShaker::SetStrength(ShakeStrength());
}

void ComfortSettings::Changed() {
    // Applied before the event, so listeners that lay out labels already work with the new text
    // scale.
    Apply();
    changed.Invoke();
}

}  // namespace corvid
