#pragma once
// The player's clarity, accessibility and touch-control settings, kept in the preferences beside the volumes.
// Every getter reads the preferences, so a change made in the options screen takes effect in the very next
// frame of the battle; `changed` tells the few things that must redraw at once (the touch sticks, labels
// sized for the text-size step, element marks).
//
// Keys (absent: the default in brackets): "DamageNumbers" 1/0 [1], "ScreenFlashes" 0 full / 1 soft / 2 off [0],
// "ShakeStrength" 0.25..1 [1], "EffectsOpacity" 0.25..1 [1], "TextSize" 0..2 [0], "ElementShapes" 1/0 [0],
// "StickSize" 0.75..1.5 [1], "StickOpacity" 0.25..1 [1], "FloatingSticks" 1/0 [1], "LeftHanded" 1/0 [0],
// "AimAssist" 1/0 [0]. Values out of range read as the nearest allowed one.
#include "engine/core/Event.h"

namespace corvid {

class ComfortSettings {
public:
    /// How the full-screen flashes show. Soft: at most one flash every kSoftFlashInterval seconds, dimmer.
    enum class FlashMode : int { Full = 0, Soft = 1, Off = 2 };
    /// Soft flashes start no closer together than this (three a second at most).
    static constexpr float kSoftFlashInterval = 1.0f / 3.0f;
    /// The text-size steps and what each multiplies every label's size by.
    static constexpr int kTextSizeSteps = 3;
    static constexpr float kTextScales[kTextSizeSteps] = {1.0f, 1.15f, 1.3f};

    static constexpr const char* kDamageNumbersKey = "DamageNumbers";
    static constexpr const char* kScreenFlashesKey = "ScreenFlashes";
    static constexpr const char* kShakeStrengthKey = "ShakeStrength";
    static constexpr const char* kEffectsOpacityKey = "EffectsOpacity";
    static constexpr const char* kTextSizeKey = "TextSize";
    static constexpr const char* kElementShapesKey = "ElementShapes";
    static constexpr const char* kStickSizeKey = "StickSize";
    static constexpr const char* kStickOpacityKey = "StickOpacity";
    static constexpr const char* kFloatingSticksKey = "FloatingSticks";
    static constexpr const char* kLeftHandedKey = "LeftHanded";
    static constexpr const char* kAimAssistKey = "AimAssist";

    static constexpr float kMinShake = 0.25f, kMaxShake = 1.0f;
    static constexpr float kMinEffectsOpacity = 0.25f, kMaxEffectsOpacity = 1.0f;
    static constexpr float kMinStickSize = 0.75f, kMaxStickSize = 1.5f;
    static constexpr float kMinStickOpacity = 0.25f, kMaxStickOpacity = 1.0f;

    static bool DamageNumbers();
    static void SetDamageNumbers(bool on);
    static FlashMode ScreenFlashes();
    static void SetScreenFlashes(FlashMode mode);
    /// Multiplies every camera shake (the on/off switch is the separate "CameraShake").
    static float ShakeStrength();
    static void SetShakeStrength(float strength);
    /// Opacity of the player's own projectiles and explosions.
    static float EffectsOpacity();
    static void SetEffectsOpacity(float opacity);
    /// 0, 1 or 2; TextScale() is the matching multiplier.
    static int TextSize();
    static void SetTextSize(int step);
    static float TextScale() { return kTextScales[TextSize()]; }
    /// Burning, frozen and thunder-struck enemies and the element powerups carry a shape besides their colour.
    static bool ElementShapes();
    static void SetElementShapes(bool on);

    /// Touch sticks: size multiplier, opacity, floating (the base appears under the thumb) or fixed,
    /// left-handed (aim on the left, move on the right), aim assist.
    static float StickSize();
    static void SetStickSize(float size);
    static float StickOpacity();
    static void SetStickOpacity(float opacity);
    static bool FloatingSticks();
    static void SetFloatingSticks(bool on);
    static bool LeftHanded();
    static void SetLeftHanded(bool on);
    static bool AimAssist();
    static void SetAimAssist(bool on);

    /// Pushes the settings the engine applies by itself (text size, shake strength). Called when a scene's
    /// options screen refreshes and after every change.
    static void Apply();

    /// Raised after every change made through a setter.
    static inline rs::Event<> changed;

private:
    static void Changed();
};

}  // namespace corvid
