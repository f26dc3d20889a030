/*
 * Describes the fields of a boss arrival to the reflection system, under the names given here. It
 * names no base, as BossSpawn is a plain struct, and holds no runtime logic.
 */
#include "game/world/BossSpawn.h"

#include "engine/data/Reflect.h"

namespace corvid {
namespace {
const rs::Reflect<BossSpawn> kBossSpawn = rs::Reflect<BossSpawn>("BossSpawn")
                                              .Field("bossPrefab", &BossSpawn::bossPrefab)
                                              .Field("timeToSpawn", &BossSpawn::timeToSpawn)
                                              .Field("spawnPosition", &BossSpawn::spawnPosition)
                                              .Field("arenaPrefab", &BossSpawn::arenaPrefab);
}  // namespace
}  // namespace corvid
