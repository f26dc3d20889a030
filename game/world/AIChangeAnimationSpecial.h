#pragma once
// The simplest special attack: the enemy's animator gets the trigger "Special" (a roar, a hop, a shudder).
#include "game/world/AISpecial.h"

namespace corvid::AISpecials {

class AIChangeAnimationSpecial : public AISpecial {
public:
    /// Sets "Special" on the enemy's animator, if it has one.
    void Use(AIComponent& ai, rs::Entity& target) override;
};

}  // namespace corvid::AISpecials
