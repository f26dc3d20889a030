/*
 * Registers a template with the shared pool in Start, then on each Spawn call takes copies of it
 * and sends them outwards from the spawn points. Both steps use the template's name as the pool
 * tag, so the name must not change in between.
 */
#include "game/world/Spawner.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<Spawner> kSpawner = rs::Reflect<Spawner>("Spawner")
                                          .Field("initialSpeed", &Spawner::initialSpeed)
                                          .Field("spawnedObject", &Spawner::spawnedObject)
                                          .Field("spawnPoints", &Spawner::spawnPoints)
                                          .Method("Spawn", &Spawner::Spawn);
}  // namespace

void Spawner::Start() {
    OP = ObjectPooler::SharedInstance;
    rs::Entity* prefab = spawnedObject.get();
    if (!prefab) {
        rs::Log::Error("Spawner on \"" + entity().Path() + "\": no template to release (spawnedObject).");
        return;
    }
    if (OP) OP->AddObject(prefab->name(), prefab, 100, true);
}

void Spawner::Spawn() {
    const rs::Entity* prefab = spawnedObject.get();
    if (!OP || !prefab) return;
    const rs::Vec3 origin = transform().position();
    for (const rs::Ref<rs::Entity>& pointRef : spawnPoints) {
        const rs::Entity* point = pointRef.get();
        if (!point) continue;
        rs::Entity* copy = OP->GetPooledObject(prefab->name());
        // A point that gets no copy is passed over, and the remaining points are still tried.
        if (!copy) continue;
        copy->transform().SetPosition(point->transform().position());
        copy->SetActive(true);
        if (auto* mover = copy->GetComponent<MoveComponent2D>()) {
            // The direction runs from the spawner to the copy's new position: an offset of (3, 4)
            // at speed 2 gives (1.2, 1.6).
            mover->SetVector((copy->transform().position() - origin).xy().Normalized() * initialSpeed);
        }
    }
}

}  // namespace corvid
