/*
 * Ties two stat bonuses to the state of the holy shield. Start finds the player's stats and the
 * shield, matches the shield's present state, then follows its two events: the end of the cooldown
 * applies the bonuses and an absorbed hit takes them off. _active records whether the bonuses are
 * in the stats, so additions and removals alternate.
 */
#include "game/powerups/BuffDuringHolyShield.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/player/PreventDamage.h"

namespace corvid {
namespace {
const rs::Reflect<BuffDuringHolyShield> kBuffDuringHolyShield =
    rs::Reflect<BuffDuringHolyShield>("BuffDuringHolyShield")
        .Field("reloadRateMulti", &BuffDuringHolyShield::reloadRateMulti)
        .Field("movespeedMulti", &BuffDuringHolyShield::movespeedMulti);

rs::Entity& Topmost(rs::Entity& e) {
    rs::Entity* top = &e;
    while (top->parent()) top = top->parent();
    return *top;
}
}  // namespace

void BuffDuringHolyShield::Start() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) stats = &player->stats;
    // Searching from the topmost entity also finds a shield that sits in another branch of the
    // hierarchy, not just below this entity.
    holyShield = Topmost(entity()).GetComponentInChildren<Player::PreventDamage>(true);
    Player::PreventDamage* shield = holyShield.get();
    if (!shield) return;
    // A shield that is already up has made its announcement before the listeners below exist, so
    // the buff is given here directly.
    if (shield->isActive) Activate();
    shield->OnDamagePrevented.AddListener(this, &BuffDuringHolyShield::Deactivate);
    shield->OnCooldownDone.AddListener(this, &BuffDuringHolyShield::Activate);
}

void BuffDuringHolyShield::OnDestroy() {
    // The listeners point at this object and have to go before it does. Without a shield, Start
    // added none.
    if (Player::PreventDamage* shield = holyShield.get()) {
        shield->OnDamagePrevented.RemoveListener(this, &BuffDuringHolyShield::Deactivate);
        shield->OnCooldownDone.RemoveListener(this, &BuffDuringHolyShield::Activate);
    }
}

// The shield announces each rise and each fall once; the guard keeps a stray second call from stacking.
void BuffDuringHolyShield::Activate() {
    if (!stats || _active) return;
    _active = true;
    (*stats)[StatType::ReloadRate].AddMultiplierBonus(reloadRateMulti);
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus(movespeedMulti);
}

void BuffDuringHolyShield::Deactivate() {
    // Undoes Activate by adding the same amounts negated, so the two multipliers must not change
    // while the buff holds.
    if (!stats || !_active) return;
    _active = false;
    (*stats)[StatType::ReloadRate].AddMultiplierBonus(-reloadRateMulti);
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus(-movespeedMulti);
}

}  // namespace corvid
