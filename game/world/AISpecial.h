#pragma once
// A special attack of an enemy kind, as a data asset shared by every enemy of that kind
// (assets/data/specials/<name>.json, {"type": "AIShootSpecial", ...}). The enemy controller calls Use when the
// enemy's special is ready; timed parts of an attack run as routines on the enemy's AIComponent, so that
// deactivating the enemy (death, despawn) cancels them.
#include "engine/data/DataAsset.h"

namespace rs {
class Entity;
}

namespace corvid {
class AIComponent;
}

namespace corvid::AISpecials {

class AISpecial : public rs::DataAsset {
public:
    /// Uses the attack of `ai` against `target` (the player's entity).
    virtual void Use(AIComponent& ai, rs::Entity& target) = 0;
};

}  // namespace corvid::AISpecials
