/*
 * On a death notification it checks that the dead one is a frozen enemy, then takes a shatter from
 * the pool, gives it its place and damage and activates it. Prepare gathers the pool and the
 * freeze system and registers the shatter, which Trigger relies on.
 */
#include "game/powerups/IceShatterOnDeath.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/FreezeSystem.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<IceShatterOnDeath> kIceShatterOnDeath =
    rs::Reflect<IceShatterOnDeath>("IceShatterOnDeath")
        .Field("shatterPrefab", &IceShatterOnDeath::shatterPrefab)
        .Field("shatterPercentDamage", &IceShatterOnDeath::shatterPercentDamage)
        .Field("soundFX", &IceShatterOnDeath::soundFX);
constexpr int kShatterCopies = 25;
// A burst for every enemy that can fall frozen while one lasts.
constexpr float kBurstsPerDeath = 1;
// How long one shatter is taken to stay in use: ten frozen deaths within this half second would
// want ten copies at once.
constexpr float kBurstSeconds = 0.5f;
}  // namespace

void IceShatterOnDeath::Prepare() {
    OP = ObjectPooler::SharedInstance;
    FreezeSys = FreezeSystem::SharedInstance;
    player = Behaviour::FindPlayer(*this);
    RegisterPools();
    Behaviour::NeedPerDeath(shatterPrefab.get(), kBurstsPerDeath, kBurstSeconds);
}

std::string_view IceShatterOnDeath::Notification() const { return Health::DeathEvent; }

void IceShatterOnDeath::Trigger(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<Health>();
    rs::Entity* prefab = shatterPrefab.get();
    if (!dead || !dead->entity().CompareTag("Enemy") || !OP || !prefab || !FreezeSys) return;
    // The enemy must still count as frozen when its death is announced; were the freeze lifted
    // earlier, nothing would shatter.
    if (!FreezeSys->IsFrozen(&dead->entity())) return;
    rs::Entity* shatter = OP->GetPooledObject(prefab->name());
    if (!shatter) return;
    shatter->transform().SetPosition(dead->transform().position());
    if (auto* harm = shatter->GetComponentInChildren<Harmful>(true)) {
        // Written on every use, because a pooled copy may still carry the amount of an earlier
        // enemy. With 25 maximum hit points, 0.5 × 25 = 12.5 becomes 12.
        harm->damageAmount = static_cast<int>(std::floor(shatterPercentDamage * static_cast<float>(dead->maxHP())));
    }
    // Activated last, so the shatter cannot touch anything with an old position or damage.
    shatter->SetActive(true);
    Behaviour::Play(soundFX);
}

void IceShatterOnDeath::RegisterPools() const {
    Behaviour::RegisterWithPool(shatterPrefab.get(), kShatterCopies);
    Behaviour::NeedPerDeathAhead(shatterPrefab.get(), kBurstsPerDeath, kBurstSeconds);
}

}  // namespace corvid::PowerupSystem
