/*
 * Applies a temporary stat boost through a coroutine run by the player's controller. Apply hands
 * the routine the controller's stats and this powerup's settings; the routine adds the bonuses,
 * waits, and subtracts the same amounts.
 */
#include "game/powerups/AdrenalinePowerup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AdrenalinePowerup::StatChange> kAdrenalineStatChange =
    rs::Reflect<AdrenalinePowerup::StatChange>("AdrenalinePowerup.StatChange")
        .Field("type", &AdrenalinePowerup::StatChange::type)
        .Field("value", &AdrenalinePowerup::StatChange::value);
const rs::Reflect<AdrenalinePowerup> kAdrenalinePowerup = rs::Reflect<AdrenalinePowerup>("AdrenalinePowerup")
                                                              .Base<Powerup>()
                                                              .Field("duration", &AdrenalinePowerup::duration)
                                                              .Field("statChanges", &AdrenalinePowerup::statChanges);
}  // namespace

void AdrenalinePowerup::Apply(rs::Entity& target) {
    auto* player = target.GetComponent<Player::PlayerController>();
    if (!player) return;
    player->StartCoroutine(BoostCR(player->stats, statChanges, duration));
}

// The list is taken by value so that the amounts removed match those added, even if the powerup's
// own list changes or disappears meanwhile.
rs::Coroutine AdrenalinePowerup::BoostCR(Player::StatsHolder& stats, std::vector<StatChange> changes, float duration) {
    for (const StatChange& change : changes) stats[change.type].AddMultiplierBonus(change.value);
    co_await rs::WaitForSeconds{duration};
    // Undoes by adding the opposite: two overlapping boosts of 0.5 add 1.0, and the first to end
    // leaves 0.5.
    for (const StatChange& change : changes) stats[change.type].AddMultiplierBonus(-change.value);
}

}  // namespace corvid::PowerupSystem
