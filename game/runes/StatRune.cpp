/*
 * Applies a list of stat changes to the player and can take them back again. Applying is left to
 * StatPowerup, while the removal arithmetic lives here and has to mirror it. Nothing records what
 * was applied, so the caller of RemoveAll must supply the same list and count.
 */
#include "game/runes/StatRune.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/powerups/StatPowerup.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<StatRune> kStatRune =
    rs::Reflect<StatRune>("StatRune").Base<Rune>().Field("statChanges", &StatRune::statChanges);

void Remove(Player::PlayerController& player, const StatChange& change) {
    Player::StatMod& stat = player.stats[change.type];
    if (change.isFlatMod) {
        stat.AddFlatBonus(-change.flatValue);
    } else if (change.value > 0) {
        stat.AddMultiplierBonus(-change.value);
    } else if (change.value < 0) {
        // A reduction multiplies, so it is undone by the reciprocal: a value of -0.1 gave a factor
        // of 0.9, and 1 / 0.9 ≈ 1.111 cancels it.
        stat.AddMultiplierReduction(1 / (1 + change.value));
    }
    // Pushed after the arithmetic, so that the stat's holders receive the restored value.
    PowerupSystem::StatPowerup::PushStat(player, change.type);
}
}  // namespace

void StatRune::Init() {
    if (Player::PlayerController* p = player.get()) ApplyAll(*p, statChanges, level);
}

void StatRune::ApplyAll(Player::PlayerController& player, const std::vector<StatChange>& changes, int times) {
    for (const StatChange& change : changes) {
        for (int i = 0; i < times; ++i) PowerupSystem::StatPowerup::ApplyStatChange(player, change);
    }
}

void StatRune::RemoveAll(Player::PlayerController& player, const std::vector<StatChange>& changes, int times) {
    for (const StatChange& change : changes) {
        for (int i = 0; i < times; ++i) Remove(player, change);
    }
}

}  // namespace corvid::RuneSystem
