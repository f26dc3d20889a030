#pragma once
// Brings a map's bosses: each arrives at its time, at its offset from the player, and an arena copy is placed
// on the player at the same moment (the boss's own arena when its arrival names one, the battle's otherwise).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "game/world/BossSpawn.h"

namespace corvid {

class ObjectPooler;

class BossSpawner : public rs::Component {
public:
    /// The player (scene-set).
    rs::Ref<rs::Entity> playerTransform;
    /// Template placed on the player whenever a boss arrives (scene-set); its name is its pool tag.
    rs::Ref<rs::Entity> arenaMonsterPrefab;
    /// The pool, taken before the first update (or on the first load, whichever comes first).
    ObjectPooler* OP = nullptr;

    /// Registers the arena and every boss with the pool and starts one routine per arrival (scaled time). A
    /// boss without a template is logged and skipped.
    void LoadSpawners(const std::vector<BossSpawn>& bossSpawns);

protected:
    void Start() override;

private:
    rs::Coroutine BossCR(BossSpawn boss);
    /// Takes a copy of the template's tag from the pool, places it and activates it.
    void Place(const rs::Entity& prefab, rs::Vec3 position);
};

}  // namespace corvid
