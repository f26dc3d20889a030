#pragma once
// A rune that releases something at the player now and then: every time the timer passes the cooldown, a pooled
// copy of spawnPrefab appears at the player (its Spawn, if it has one, learns the player) and the sound plays.
// The cooldown shrinks with the level and, like every summon's, with the player's summon attack speed, read
// afresh each frame.
#include "engine/core/Ref.h"
#include "game/progression/Rune.h"

namespace rs {
class Entity;
}

namespace corvid {
class ObjectPooler;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::RuneSystem {

class SpawnerRune : public Rune {
public:
    /// Copies are registered with the pool under the template's name, 10 at first.
    rs::Ref<rs::Entity> spawnPrefab;
    /// Seconds taken off the base cooldown per level.
    float cooldownReductionPerLevel = 0;
    /// Seconds between releases at level 0, before the summon attack speed.
    float baseCooldown = 10;
    /// Played at each release (optional).
    Audio::SoundEffectSO* soundFX = nullptr;

    float _timer = 0;
    ObjectPooler* OP = nullptr;

    /// (baseCooldown - reduction × level) through the inverse of the player's SummonAttackSpeed stat.
    float Cooldown() const;

protected:
    void Init() override;
    void Update() override;
};

}  // namespace corvid::RuneSystem
