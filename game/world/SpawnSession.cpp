/*
 * Registers the spawn session's fields by name, including the countdown, since its authored value
 * sets the wait before the first batch. The struct stands outside the corvid namespace, so its
 * registration does too, and code inside corvid finds the type by ordinary outward name lookup.
 */
#include "game/world/SpawnSession.h"

#include "engine/data/Reflect.h"

namespace {
const rs::Reflect<SpawnSession> kSpawnSession = rs::Reflect<SpawnSession>("SpawnSession")
                                                    .Field("objectPoolTag", &SpawnSession::objectPoolTag)
                                                    .Field("HP", &SpawnSession::HP)
                                                    .Field("maximum", &SpawnSession::maximum)
                                                    .Field("numPerSpawn", &SpawnSession::numPerSpawn, 0, 10000)
                                                    .Field("spawnCooldown", &SpawnSession::spawnCooldown)
                                                    .Field("startTime", &SpawnSession::startTime)
                                                    .Field("duration", &SpawnSession::duration)
                                                    .Field("timer", &SpawnSession::timer);
}  // namespace
