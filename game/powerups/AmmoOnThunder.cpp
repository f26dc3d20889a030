/*
 * Reacts to thunder notifications by rolling for a refill and, when that succeeds, showing a
 * crackle and playing a sound. Prepare looks up the pooler and the magazine and registers the
 * crackle's pool, which Trigger later draws from by the same tag. The pool and prefab are
 * optional: without them the refill and sound still work.
 */
#include "game/powerups/AmmoOnThunder.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/ThunderGenerator.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AmmoOnThunder> kAmmoOnThunder = rs::Reflect<AmmoOnThunder>("AmmoOnThunder")
                                                      .Field("staticPrefab", &AmmoOnThunder::staticPrefab)
                                                      .Field("staticObjectPoolTag", &AmmoOnThunder::staticObjectPoolTag)
                                                      .Field("sfx", &AmmoOnThunder::sfx)
                                                      .Field("chanceToActivate", &AmmoOnThunder::chanceToActivate)
                                                      .Field("ammoRefillAmount", &AmmoOnThunder::ammoRefillAmount);
// Crackles that can play at once: strikes land in bursts (a storm calls several within a crackle's quarter second).
constexpr int kStaticCopies = 16;
}  // namespace

void AmmoOnThunder::Prepare() {
    OP = ObjectPooler::SharedInstance;
    ammo = Behaviour::AmmoBesideParent(*this);
    RegisterPools();
    // Sits exactly on the parent, so a crackle attached at zero offset appears there too.
    transform().SetLocalPosition({0, 0, 0});
}

std::string_view AmmoOnThunder::Notification() const { return ThunderGenerator::ThunderHitEvent; }

void AmmoOnThunder::Trigger(const NotificationArg&, const NotificationArg&) {
    // An unsuccessful roll gives no feedback at all, neither crackle nor sound.
    if (!Behaviour::RefillByChance(ammo.get(), chanceToActivate, ammoRefillAmount)) return;
    if (OP && staticPrefab) {
        // The pooler may hand back nothing; then only the crackle is skipped.
        if (rs::Entity* crackle = OP->GetPooledObject(staticObjectPoolTag)) {
            crackle->SetParent(&entity());
            crackle->transform().SetLocalPosition({0, 0, 0});
            // Switched on last, once it is attached and in position, so it does not start at its
            // previous place.
            crackle->SetActive(true);
        }
    }
    Behaviour::Play(sfx);
}

void AmmoOnThunder::RegisterPools() const {
    if (ObjectPooler* pool = ObjectPooler::SharedInstance; pool && staticPrefab) {
        pool->AddObject(staticObjectPoolTag, staticPrefab.get(), kStaticCopies, true);
    }
}

}  // namespace corvid::PowerupSystem
