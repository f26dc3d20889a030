/*
 * Each hurt removes a running boost and starts BoostCR, which adds both bonuses, waits and takes
 * them off again. _boosted records whether the bonuses are on the stats, so each addition is
 * matched by one removal, whether the routine, a new hurt or OnDisable comes first.
 */
#include "game/powerups/FireRateOnHurt.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<FireRateOnHurt> kFireRateOnHurt = rs::Reflect<FireRateOnHurt>("FireRateOnHurt")
                                                        .Field("duration", &FireRateOnHurt::duration)
                                                        .Field("fireRateBoost", &FireRateOnHurt::fireRateBoost)
                                                        .Field("reloadRateBoost", &FireRateOnHurt::reloadRateBoost);
}  // namespace

void FireRateOnHurt::Prepare() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) {
        stats = &player->stats;
        health = player->playerHealth;
    }
}

rs::Event<int>* FireRateOnHurt::TriggerEvent() {
    Health* h = health.get();
    return h ? &h->onHurt : nullptr;
}

// The routine stops with the entity; the boost it gave must not outlive it.
void FireRateOnHurt::OnDisable() {
    if (_boosted) AddBoost(-1);
    statBoostCoroutine = {};
}

void FireRateOnHurt::Trigger(int) {
    if (!stats || !entity().activeInHierarchy()) return;
    // Stopping the routine skips its closing AddBoost(-1), so the next line removes the old boost.
    // With a duration of 3, hurts at 0 s and 2 s keep the boost until 5 s.
    StopCoroutine(statBoostCoroutine);
    if (_boosted) AddBoost(-1);
    statBoostCoroutine = StartCoroutine(BoostCR());
}

// A removal negates the present field values, so changing fireRateBoost or reloadRateBoost during
// a boost would take off a different amount than was added.
void FireRateOnHurt::AddBoost(float sign) {
    if (!stats) return;
    _boosted = sign > 0;
    (*stats)[StatType::FireRate].AddMultiplierBonus(sign * fireRateBoost);
    (*stats)[StatType::ReloadRate].AddMultiplierBonus(sign * reloadRateBoost);
}

rs::Coroutine FireRateOnHurt::BoostCR() {
    AddBoost(1);
    co_await rs::WaitForSeconds{duration};
    AddBoost(-1);
    statBoostCoroutine = {};
}

}  // namespace corvid::PowerupSystem
