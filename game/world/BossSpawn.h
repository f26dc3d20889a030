#pragma once
// One boss arrival of a map.
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace corvid {

struct BossSpawn {
    /// The boss template; its name is its pool tag.
    rs::Ref<rs::Entity> bossPrefab;
    /// Seconds of battle time after the schedule is loaded.
    float timeToSpawn = 0;
    /// Where the boss appears, as an offset from the player's position (world units).
    rs::Vec3 spawnPosition{};
    /// The arena this boss fights in, when it brings its own (its name is its pool tag); none: the battle's
    /// arena (`BossSpawner.arenaMonsterPrefab`).
    rs::Ref<rs::Entity> arenaPrefab;
};

}  // namespace corvid
