/*
 * Answers the death of an enemy by taking a summon from the pool and placing it under the player.
 * Prepare stores the pool and the player and registers the template, which Trigger later asks for
 * by name. RegisterPools uses only the template reference, so it also works before Prepare has
 * run.
 */
#include "game/powerups/SummonOnEnemyDeath.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<SummonOnEnemyDeath> kSummonOnEnemyDeath =
    rs::Reflect<SummonOnEnemyDeath>("SummonOnEnemyDeath")
        .Field("summonPrefab", &SummonOnEnemyDeath::summonPrefab)
        .Field("soundFX", &SummonOnEnemyDeath::soundFX);
constexpr int kSummonCopies = 200;
}  // namespace

namespace {
// A soul for every enemy that can fall while one lives.
constexpr float kSoulsPerDeath = 1;
// Assumed lifetime of one summon in seconds, used for the pool estimates; it does not end a
// summon's life.
constexpr float kSoulSeconds = 5;
}  // namespace

void SummonOnEnemyDeath::Prepare() {
    OP = ObjectPooler::SharedInstance;
    player = Behaviour::FindPlayer(*this);
    RegisterPools();
    Behaviour::NeedPerDeath(summonPrefab.get(), kSoulsPerDeath, kSoulSeconds);
}

std::string_view SummonOnEnemyDeath::Notification() const { return Health::DeathEvent; }

void SummonOnEnemyDeath::Trigger(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<Health>();
    rs::Entity* prefab = summonPrefab.get();
    Player::PlayerController* owner = player.get();
    // Deaths of anything not tagged as an enemy are ignored, as is every death while the pool,
    // template or player is lacking.
    if (!dead || !dead->entity().CompareTag("Enemy") || !OP || !prefab || !owner) return;
    rs::Entity* summon = OP->GetPooledObject(prefab->name());
    // When the pool hands out nothing, the death passes without a summon and without the sound.
    if (!summon) return;
    summon->SetParent(&owner->entity());
    // Placed after the parent is set and before activation, so the summon is already at the
    // enemy's spot when it becomes active.
    summon->transform().SetPosition(dead->transform().position());
    summon->SetActive(true);
    Behaviour::Play(soundFX);
}

void SummonOnEnemyDeath::RegisterPools() const {
    Behaviour::RegisterWithPool(summonPrefab.get(), kSummonCopies);
    Behaviour::NeedPerDeathAhead(summonPrefab.get(), kSoulsPerDeath, kSoulSeconds);
    // The summon's own projectiles too: its copies start in the middle of the night.
    if (const rs::Entity* summon = summonPrefab.get()) RegisterPoolsOf(*summon);
}

}  // namespace corvid::PowerupSystem
