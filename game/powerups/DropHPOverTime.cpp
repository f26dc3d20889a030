/*
 * Fetches the shared pool, registers the pickup with it and starts an endless coroutine that drops
 * a heart, waits and repeats.
 */
#include "game/powerups/DropHPOverTime.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<DropHPOverTime> kDropHPOverTime = rs::Reflect<DropHPOverTime>("DropHPOverTime")
                                                        .Field("timeToDrop", &DropHPOverTime::timeToDrop)
                                                        .Field("hpPrefab", &DropHPOverTime::hpPrefab);
constexpr int kHeartCopies = 100;
}  // namespace

void DropHPOverTime::Start() {
    OP = ObjectPooler::SharedInstance;
    // Must come before the coroutine starts, because Drop asks the pool for the pickup by its
    // name.
    RegisterPools();
    StartCoroutine(DropCR());
}

// The repeating call: the first drop at once, then one every timeToDrop; it ends with the behaviour.
rs::Coroutine DropHPOverTime::DropCR() {
    for (;;) {
        Drop();
        // A timeToDrop of zero or less becomes one second, so the endless loop still pauses
        // between drops. The field is read every round, so a changed value counts from the next
        // wait.
        co_await rs::WaitForSeconds{timeToDrop > 0 ? timeToDrop : 1.0f};
    }
}

void DropHPOverTime::Drop() {
    rs::Entity* prefab = hpPrefab.get();
    if (!OP || !prefab) return;
    if (rs::Entity* heart = OP->GetPooledObject(prefab->name())) {
        heart->transform().SetPosition(transform().position());
        heart->SetActive(true);
    }
}

void DropHPOverTime::RegisterPools() const { PowerupSystem::Behaviour::RegisterWithPool(hpPrefab.get(), kHeartCopies); }

}  // namespace corvid
