#pragma once
// A rune that passes burning and freezing on: when anything dies while burning (or frozen), a draw at most
// spreadChancePerLevel × level leaves a pooled burning (or freezing) patch where it fell; a frozen, burning
// corpse can leave both. Sets up before its first update, by which time its level is known.
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"
#include "game/progression/Rune.h"

namespace rs {
class Entity;
}

namespace corvid {
class ObjectPooler;
namespace PowerupSystem {
class BurnSystem;
class FreezeSystem;
}  // namespace PowerupSystem
}  // namespace corvid

namespace corvid::RuneSystem {

class SpreadStatusRune : public Rune {
public:
    /// Chance per level that a death spreads its element, 0..1.
    float spreadChancePerLevel = 0;
    /// The patches left behind; registered with the pool under their names, 100 copies each.
    rs::Ref<rs::Entity> burnSpreadPrefab;
    rs::Ref<rs::Entity> freezeSpreadPrefab;

    PowerupSystem::BurnSystem* BurnSys = nullptr;
    PowerupSystem::FreezeSystem* FreezeSys = nullptr;
    ObjectPooler* OP = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    void Release(rs::Entity* prefab, rs::Entity& at);
};

}  // namespace corvid::RuneSystem
