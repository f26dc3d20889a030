/*
 * Schedules boss arrivals and carries them out from the object pool. LoadSpawners registers the
 * templates first and then starts one BossCR per arrival; after its wait, BossCR has Place fetch
 * the copies by template name. That order matters, because Place finds a copy only under a tag the
 * pool knows.
 */
#include "game/world/BossSpawner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<BossSpawner> kBossSpawner = rs::Reflect<BossSpawner>("BossSpawner")
                                                  .Field("playerTransform", &BossSpawner::playerTransform)
                                                  .Field("arenaMonsterPrefab", &BossSpawner::arenaMonsterPrefab);
}  // namespace

void BossSpawner::Start() {
    // LoadSpawners may already have taken the pool, so it is fetched only when still unset.
    if (!OP) OP = ObjectPooler::SharedInstance;
}

void BossSpawner::LoadSpawners(const std::vector<BossSpawn>& bossSpawns) {
    if (!OP) OP = ObjectPooler::SharedInstance;
    if (!OP) {
        rs::Log::Error("BossSpawner on \"" + entity().Path() + "\": there is no object pool; no boss will come.");
        return;
    }
    if (rs::Entity* arena = arenaMonsterPrefab.get()) {
        OP->AddObject(arena->name(), arena, 1, true);
    } else {
        // Logged but not fatal: bosses are still scheduled, and an arrival with its own arena
        // still gets it.
        rs::Log::Error("BossSpawner on \"" + entity().Path() + "\": no arena template (arenaMonsterPrefab).");
    }
    for (std::size_t i = 0; i < bossSpawns.size(); ++i) {
        const BossSpawn& boss = bossSpawns[i];
        rs::Entity* prefab = boss.bossPrefab.get();
        if (!prefab) {
            rs::Log::Error("BossSpawner on \"" + entity().Path() + "\": boss arrival " + std::to_string(i) +
                           " has no boss template (bossPrefab); it is skipped.");
            continue;
        }
        OP->AddObject(prefab->name(), prefab, 1, true);
        if (rs::Entity* own = boss.arenaPrefab.get()) OP->AddObject(own->name(), own, 1, true);
        StartCoroutine(BossCR(boss));
    }
}

// Takes the arrival by value, because the caller's vector may be gone when the wait ends.
rs::Coroutine BossSpawner::BossCR(BossSpawn boss) {
    co_await rs::WaitForSeconds{boss.timeToSpawn};
    rs::Vec3 centre{};
    // Read after the wait, so the boss comes to where the player is then: player (10, 5, 0) and
    // offset (0, 8, 0) put the boss at (10, 13, 0) and the arena at (10, 5, 0). Without a player
    // the centre is the origin.
    if (const rs::Entity* player = playerTransform.get()) centre = player->transform().position();
    if (const rs::Entity* prefab = boss.bossPrefab.get()) Place(*prefab, centre + boss.spawnPosition);
    const rs::Entity* arena = boss.arenaPrefab.get() ? boss.arenaPrefab.get() : arenaMonsterPrefab.get();
    if (arena) Place(*arena, centre);
}

void BossSpawner::Place(const rs::Entity& prefab, rs::Vec3 position) {
    if (!OP) return;
    rs::Entity* copy = OP->GetPooledObject(prefab.name());
    if (!copy) return;
    // Moved while still inactive, so the copy does not come alive at its old place.
    copy->transform().SetPosition(position);
    copy->SetActive(true);
}

}  // namespace corvid
