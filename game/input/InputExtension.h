#pragma once
// Whether a screen point lies over the interface, for the touch controls and the aiming cursor: a touch that
// starts on a button must not also aim or move. Elements whose names begin with the filter prefix do not
// count, so a full-screen touch pad can lie under the buttons without hiding the battle from itself.
#include <string_view>

#include "engine/core/Math.h"

class InputExtension {
public:
    /// True when the topmost interface element at `position` (screen pixels, origin top-left) exists and its
    /// entity's name does not start with `filterPrefix`. False with no event system, with nothing under the
    /// point, or when the topmost element's name starts with the prefix (always, for the empty prefix).
    static bool Raycast(rs::Vec2 position, std::string_view filterPrefix);
    /// Raycast at a touch's position.
    static bool IsRaycastUI(rs::Vec2 touchPosition, std::string_view filter = "");
    /// Raycast at the mouse's last position as the event system knows it.
    static bool IsMouseRaycastUI(std::string_view filter = "");
};
