/*
 * Keeps a set of stat changes on the player while the hit points are low. Init subscribes to the
 * health's change event, and each change compares the hit points with half the maximum.
 * `statsActive` remembers whether the changes are in place, so only a crossing of the threshold
 * touches the stats.
 */
#include "game/runes/HPThresholdStatRune.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/runes/StatRune.h"
#include "game/shared/Health.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<HPThresholdStatRune> kHPThresholdStatRune =
    rs::Reflect<HPThresholdStatRune>("HPThresholdStatRune")
        .Base<Rune>()
        .Field("statChanges", &HPThresholdStatRune::statChanges);
}  // namespace

void HPThresholdStatRune::Init() {
    Player::PlayerController* p = player.get();
    if (!p) return;
    playerHealth = p->playerHealth.get();
    if (Health* health = playerHealth.get())
        health->onHealthChange.AddListener(this, &HPThresholdStatRune::OnHealthChange);
}

void HPThresholdStatRune::OnDestroy() {
    if (Health* health = playerHealth.get())
        health->onHealthChange.RemoveListener(this, &HPThresholdStatRune::OnHealthChange);
}

void HPThresholdStatRune::OnHealthChange(int) {
    Health* health = playerHealth.get();
    Player::PlayerController* p = player.get();
    if (!health || !p) return;
    // Integer division rounds the threshold down: with a maximum of 5 it is 2, so 2 hit points
    // count as low and 3 do not.
    const bool low = health->HP <= health->maxHP() / 2;
    // Further damage while already low does not apply the changes again.
    if (low && !statsActive) {
        StatRune::ApplyAll(*p, statChanges, level);
        statsActive = true;
    } else if (!low && statsActive) {
        // Must get the same list and level as ApplyAll did, or the stats would not return to their
        // earlier values.
        StatRune::RemoveAll(*p, statChanges, level);
        statsActive = false;
    }
}

}  // namespace corvid::RuneSystem
