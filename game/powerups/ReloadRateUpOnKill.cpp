/*
 * Two triggers share `_stacks`: a death notification adds a bonus to the player's reload rate, and
 * the magazine's reload event takes the whole sum back. Prepare must come before Listen, because
 * it finds the stats and the magazine that both paths need.
 */
#include "game/powerups/ReloadRateUpOnKill.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Ammo.h"

namespace corvid::PowerupSystems {
namespace {
const rs::Reflect<ReloadRateUpOnKill> kReloadRateUpOnKill =
    rs::Reflect<ReloadRateUpOnKill>("ReloadRateUpOnKill").Field("bonusPerStack", &ReloadRateUpOnKill::bonusPerStack);
}  // namespace

void ReloadRateUpOnKill::Prepare() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) {
        stats = &player->stats;
        ammo = player->ammo;
    }
}

std::string_view ReloadRateUpOnKill::Notification() const { return Health::DeathEvent; }

void ReloadRateUpOnKill::Listen() {
    NotificationTrigger::Listen();
    if (Ammo* a = ammo.get()) a->OnReload.AddListener(this, &ReloadRateUpOnKill::OnReload);
}

void ReloadRateUpOnKill::StopListening() {
    NotificationTrigger::StopListening();
    if (Ammo* a = ammo.get()) a->OnReload.RemoveListener(this, &ReloadRateUpOnKill::OnReload);
}

void ReloadRateUpOnKill::Trigger(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<Health>();
    // Deaths of anything not tagged Enemy, the player included, add no stack.
    if (!stats || !dead || !dead->entity().CompareTag("Enemy")) return;
    (*stats)[StatType::ReloadRate].AddMultiplierBonus(bonusPerStack);
    ++_stacks;
}

// Three kills at 0.1 added 0.3, so the reload adds -0.3. This balances only while `bonusPerStack`
// keeps its value between kill and reload.
void ReloadRateUpOnKill::OnReload() {
    if (!stats) return;
    (*stats)[StatType::ReloadRate].AddMultiplierBonus(-bonusPerStack * static_cast<float>(_stacks));
    // Without this reset the next reload would take the same bonus off again.
    _stacks = 0;
}

}  // namespace corvid::PowerupSystems
