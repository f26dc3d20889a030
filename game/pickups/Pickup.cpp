/*
 * Runs a collection as one coroutine: attach to the collector, fly, apply UsePickup, then return
 * to the pool. Derived pickups override only UsePickup, and the handle in pickUpCoroutine keeps a
 * second touch from starting another run.
 */
#include "game/pickups/Pickup.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<Pickup> kPickup = rs::Reflect<Pickup>("Pickup").Field("soundFX", &Pickup::soundFX);
}  // namespace

void Pickup::UsePickup(rs::Entity&) {}

void Pickup::OnTriggerEnter2D(rs::Collider2D& other) {
    if (!isActiveAndEnabled() || !other.entity().CompareTag("Pickupper") || isFlying()) return;
    pickUpCoroutine = StartCoroutine(PickupCR(&other.entity()));
}

rs::Coroutine Pickup::PickupCR(rs::Ref<rs::Entity> pickupper) {
    // As a child of the collector, the pickup can aim at local zero and still arrive when the
    // collector moves.
    entity().SetParent(pickupper.get());
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) {
        const rs::TweenId flight =
            tweens->MoveLocal(entity(), {0, 0, 0}, kFlightSeconds).SetEase(rs::Ease::InBack).id();
        while (tweens->IsTweening(flight)) co_await rs::NextFrame{};
    } else {
        rs::Log::Error("Pickup on \"" + entity().Path() + "\": there is no tween system; it is collected at once.");
        entity().transform().SetLocalPosition({0, 0, 0});
    }
    // The collector may vanish during the flight, so the reference is checked again.
    if (rs::Entity* collector = pickupper.get()) UsePickup(*collector);
    if (soundFX) soundFX->Play();
    pickUpCoroutine = {};
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    // XPPickupMerger counts only pickups whose parent is the pool, so the return must restore it.
    entity().SetParent(pool ? &pool->entity() : nullptr, false);
    entity().transform().SetLocalPosition({0, 0, 0});
    entity().SetActive(false);
}

}  // namespace corvid::Pickups
