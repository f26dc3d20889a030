#pragma once
// What every device reports right now: the keyboard's keys, the mouse, the merged gamepads, the touches and
// the virtual mouse. InputSystem writes it from the device events; actions read their controls from it.
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace rs {

struct InputState {
    static constexpr int kKeys = 512;
    static constexpr int kPadButtons = 21;
    static constexpr int kPadAxes = 6;
    /// Stick deflections below this are rest; above the upper bound, full.
    static constexpr float kStickDeadZoneMin = 0.125f;
    static constexpr float kStickDeadZoneMax = 0.925f;

    struct Touch {
        std::int64_t fingerId = 0;
        Vec2 position;
    };

    std::bitset<kKeys> keys;
    std::array<bool, 3> mouseButtons{};
    Vec2 mousePosition;
    /// The mouse's motion since the last frame, pixels.
    Vec2 mouseDelta;
    bool gamepadConnected = false;
    std::array<bool, kPadButtons> padButtons{};
    /// Raw axes: sticks -1..1 (SDL's orientation, y down), triggers 0..1.
    std::array<float, kPadAxes> padAxes{};
    /// Fingers down, in the order they touched.
    std::vector<Touch> touches;
    bool virtualMouseExists = false;
    Vec2 virtualMousePosition;
    bool virtualMouseLeft = false;

    /// The value of a control: buttons 0 or 1, triggers 0..1, sticks with the dead zone applied and y up,
    /// positions and deltas in pixels. The scalar of a one-dimensional control is in x.
    Vec2 Read(const InputControl& control) const;
    /// A stick's deflection after the radial dead zone (0 at rest, length 1 at full).
    static Vec2 ApplyDeadZone(Vec2 raw);
};

}  // namespace rs
