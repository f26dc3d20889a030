#pragma once
// The one aiming point of the battle, as the gun reads it: the shooting cursor implements it and sets
// `Instance` on creation (clearing it when destroyed).
#include "engine/core/Math.h"

namespace corvid {

class IAimCursor {
public:
    virtual ~IAimCursor() = default;
    /// Where the player aims, screen pixels (y down).
    virtual rs::Vec2 AimScreenPosition() const = 0;

    /// The battle's cursor, or nullptr.
    static inline IAimCursor* Instance = nullptr;
};

}  // namespace corvid
