#pragma once
// A rune that makes everything inside the player's light take more damage: a damage-boost area is put inside the
// player's vision (the entity tagged "PlayerVision"), so it grows with the vision range, with a boost of
// damageBoostPerLevel × level.
#include "engine/core/Ref.h"
#include "game/progression/Rune.h"

namespace rs {
class Entity;
}

namespace corvid::RuneSystem {

class AttachDamageBoostToVisionRune : public Rune {
public:
    /// A template whose root carries a DamageBoostInRange.
    rs::Ref<rs::Entity> damageBoostPrefab;
    /// Extra damage per level as a fraction (0.05 = +5 %).
    float damageBoostPerLevel = 0;

protected:
    void Init() override;
};

}  // namespace corvid::RuneSystem
