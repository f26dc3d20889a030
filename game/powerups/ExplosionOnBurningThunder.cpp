/*
 * Answers the thunder hit notification: it asks the burn system whether the struck entity is
 * burning and, if so, places a pooled explosion there. Prepare fetches the pool and the burn
 * system, and without either of them Trigger does nothing.
 */
#include "game/powerups/ExplosionOnBurningThunder.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/effects/ExplosionShake2D.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ExplosionOnBurningThunder> kExplosionOnBurningThunder =
    rs::Reflect<ExplosionOnBurningThunder>("ExplosionOnBurningThunder")
        .Field("explosionPrefab", &ExplosionOnBurningThunder::explosionPrefab)
        .Field("cameraShaker", &ExplosionOnBurningThunder::cameraShaker)
        .Field("soundFX", &ExplosionOnBurningThunder::soundFX);
constexpr int kExplosionCopies = 5;
}  // namespace

void ExplosionOnBurningThunder::Prepare() {
    OP = ObjectPooler::SharedInstance;
    BurnSys = BurnSystem::SharedInstance;
    // Trigger later asks for the explosion by the prefab's name, so the prefab has to be
    // registered first.
    Behaviour::RegisterWithPool(explosionPrefab.get(), kExplosionCopies);
}

std::string_view ExplosionOnBurningThunder::Notification() const { return ThunderGenerator::ThunderHitEvent; }

void ExplosionOnBurningThunder::Trigger(const NotificationArg&, const NotificationArg& e) {
    rs::Entity* struck = e.As<rs::Entity>();
    rs::Entity* prefab = explosionPrefab.get();
    if (!struck || !BurnSys || !OP || !prefab || !BurnSys->IsBurning(struck)) return;
    if (rs::Entity* boom = OP->GetPooledObject(prefab->name())) {
        // Placed before it is activated, so anything that starts on activation starts at the enemy
        // and not where the copy was last used.
        boom->transform().SetPosition(struck->transform().position());
        boom->SetActive(true);
    }
    // The shake and the sound follow even when the pool hands out no explosion.
    if (ExplosionShake2D* shake = cameraShaker.get()) shake->Shake();
    Behaviour::Play(soundFX);
}

}  // namespace corvid::PowerupSystem
