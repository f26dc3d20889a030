#pragma once
// Fits the two touch joysticks to the player's hand, from the touch-control options: stick size and opacity,
// floating sticks (the base appears where the thumb lands) or fixed ones (always shown, at a set place near
// the screen's lower corner), and the left-handed layout (aim on the left half, move on the right). Applied
// before the first update and again at once whenever an option changes, so the options screen opened from the
// pause menu shows its effect in the battle behind it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

class TouchJoystick;

namespace corvid {

/// A copy captures its own authored sizes.
struct TouchControlsLayoutRunTime {
protected:
    struct Authored {
        rs::Vec2 zone{}, zoneSize{}, base{}, baseSize{}, knobSize{};
        float maxRadius = 0, baseAlpha = 1, knobAlpha = 1;
        bool captured = false;
    };
    Authored _move, _aim;
    bool _listening = false;
};

class TouchControlsLayout : public rs::Component, public rs::RuntimeState<TouchControlsLayoutRunTime> {
public:
    /// The two joysticks (scene-set). Their touch zones swap places in the left-handed layout.
    rs::Ref<TouchJoystick> moveJoystick;
    rs::Ref<TouchJoystick> aimJoystick;
    /// Where a fixed stick rests: its base's centre this far in from the outer lower corner of its zone,
    /// interface units (scene-set).
    rs::Vec2 fixedInset{190, 190};

    /// Lays the sticks out from the options now.
    void Apply();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void Capture(TouchJoystick* stick, Authored& into);
    void Lay(TouchJoystick* stick, const Authored& authored, rs::Vec2 zone, bool zoneOnRight);
};

}  // namespace corvid
