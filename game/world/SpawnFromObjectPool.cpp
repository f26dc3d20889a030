/*
 * Takes a copy from the shared pool for a tag given by an event and places it where this entity
 * stands.
 */
#include "game/world/SpawnFromObjectPool.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<SpawnFromObjectPool> kSpawnFromObjectPool =
    rs::Reflect<SpawnFromObjectPool>("SpawnFromObjectPool").Method("Spawn", &SpawnFromObjectPool::Spawn);
}  // namespace

void SpawnFromObjectPool::Spawn(const std::string& objectPoolTag) {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool) {
        rs::Log::Error("SpawnFromObjectPool on \"" + entity().Path() + "\": there is no object pool in the scene.");
        return;
    }
    rs::Entity* copy = pool->GetPooledObject(objectPoolTag);
    if (!copy) return;
    // The copy is moved before it is activated, so that whatever starts on activation finds it in
    // place.
    copy->transform().SetPosition(transform().position());
    copy->SetActive(true);
}

}  // namespace corvid
