/*
 * Hands the current map's data to the objects that run the battle, all from Start. Pools are sized
 * first, then the horde and boss schedules are loaded, then the enemy controller's room is
 * reserved, and the time limit is set last. A missing spawner or timer is logged and the other
 * steps still run, whereas a missing map ends Start before any of them.
 */
#include "game/world/MapInitializer.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/progression/SelectedMap.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"
#include "game/world/BossSpawner.h"
#include "game/world/HordeSpawner.h"
#include "game/world/MapData.h"
#include "game/world/SchedulePoolSizer.h"
#include "game/world/TimeLimitTarget.h"

namespace corvid {
namespace {
const rs::Reflect<MapInitializer> kMapInitializer = rs::Reflect<MapInitializer>("MapInitializer")
                                                        .Field("hordeSpawner", &MapInitializer::hordeSpawner)
                                                        .Field("bossSpawner", &MapInitializer::bossSpawner)
                                                        .Field("defaultMap", &MapInitializer::defaultMap)
                                                        .Field("gameTimer", &MapInitializer::gameTimer);
}  // namespace

// Adds up the pooled copies of every tag whose template carries an AIComponent on itself or a
// child, so drops and other pooled things without one are not counted. Without a controller or a
// pool it does nothing.
void MapInitializer::ReserveCrowd() {
    AIController* ai = AIController::SharedInstance;
    const ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!ai || !pool) return;
    std::size_t enemies = 0;
    for (const auto& [tag, item] : pool->itemDictionary) {
        const rs::Entity* enemy = item.objectToPool.get();
        if (enemy && enemy->GetComponentInChildren<AIComponent>(true)) enemies += pool->GetAllPooledObjects(tag).size();
    }
    ai->ReserveCrowd(enemies);
}

MapData* MapInitializer::CurrentMap() const { return SelectedMap::MapData ? SelectedMap::MapData : defaultMap; }

void MapInitializer::Start() {
    MapData* map = CurrentMap();
    const std::string where = "MapInitializer on \"" + entity().Path() + "\": ";
    if (!map) {
        rs::Log::Error(where + "no map is selected and there is no default map (defaultMap); no enemy will come.");
        return;
    }
    if (HordeSpawner* horde = hordeSpawner.get()) {
        // Sizing comes before LoadSpawners so that the pools are grown before the sessions are
        // started.
        if (ObjectPooler* pool = ObjectPooler::SharedInstance) SchedulePoolSizer::Apply(*pool, map->spawnSessions);
        horde->LoadSpawners(map->spawnSessions);
    } else {
        rs::Log::Error(where + "no horde spawner (hordeSpawner); the map's hordes will not come.");
    }
    if (BossSpawner* bosses = bossSpawner.get()) {
        bosses->LoadSpawners(map->bossSpawns);
    } else {
        rs::Log::Error(where + "no boss spawner (bossSpawner); the map's bosses will not come.");
    }
    // Must follow the pool sizing, because it counts the copies the pools hold at this moment.
    ReserveCrowd();
    // TimeLimitTarget is not a component type, so the scene refers to a plain component and the
    // cast finds out whether it takes a limit.
    if (auto* timer = dynamic_cast<TimeLimitTarget*>(gameTimer.get())) {
        timer->SetTimeLimit(map->timeLimit);
    } else {
        rs::Log::Error(where + "no run timer that takes a time limit (gameTimer); the battle's length is not set.");
    }
}

}  // namespace corvid
