/*
 * Counts burns and freezes and turns a full count into a timed fire-rate bonus. OnInflict starts
 * BonusCR, which holds the bonus for its duration and then starts CooldownCR. The flag
 * disableInflictGain ties them together: BonusCR sets it, CooldownCR clears it, and OnInflict
 * ignores events in between.
 */
#include "game/runes/ElementalBarrageRune.h"

#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"
#include "game/player/PlayerController.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<ElementalBarrageRune> kElementalBarrageRune =
    rs::Reflect<ElementalBarrageRune>("ElementalBarrageRune")
        .Base<Rune>()
        .Field("bonusStatMulti", &ElementalBarrageRune::bonusStatMulti)
        .Field("secondsPerLevel", &ElementalBarrageRune::secondsPerLevel)
        .Field("cooldown", &ElementalBarrageRune::cooldown)
        .Field("inflictsToActivate", &ElementalBarrageRune::inflictsToActivate);
}  // namespace

void ElementalBarrageRune::Init() {
    inflictCounter = 0;
    disableInflictGain = false;
    // One handler serves both events, so burns and freezes fill the same counter: 4 burns and 6
    // freezes make 10.
    const NotificationHandler handler = NotificationHandler::Bind(this, &ElementalBarrageRune::OnInflict);
    AddObserver(this, handler, PowerupSystem::BurnSystem::InflictBurnEvent);
    AddObserver(this, handler, PowerupSystem::FreezeSystem::InflictFreezeEvent);
    _listening = true;
}

void ElementalBarrageRune::OnDestroy() {
    // Nothing was registered if Init never ran, so there is nothing to remove.
    if (!_listening) return;
    const NotificationHandler handler = NotificationHandler::Bind(this, &ElementalBarrageRune::OnInflict);
    RemoveObserver(this, handler, PowerupSystem::BurnSystem::InflictBurnEvent);
    RemoveObserver(this, handler, PowerupSystem::FreezeSystem::InflictFreezeEvent);
}

void ElementalBarrageRune::OnInflict(const NotificationArg&, const NotificationArg&) {
    if (disableInflictGain) return;
    // With inflictsToActivate 10, the first nine inflictions return here; the tenth resets the
    // count and starts the bonus.
    if (++inflictCounter < inflictsToActivate) return;
    inflictCounter = 0;
    StartCoroutine(BonusCR());
}

void ElementalBarrageRune::SetBonus(bool on) {
    Player::PlayerController* p = player.get();
    // Asking for the state already in place changes nothing, so the bonus cannot stack or be taken
    // off twice.
    if (!p || _bonusOn == on) return;
    _bonusOn = on;
    Player::StatMod& fireRate = p->stats[StatType::FireRate];
    // Switching off repeats both additions with the sign turned, which brings the multiplier back
    // to where it was.
    const float step = on ? bonusStatMulti : -bonusStatMulti;
    fireRate.AddMultiplierBonus(step);
    fireRate.AddMultiplierBonus(step);
}

rs::Coroutine ElementalBarrageRune::BonusCR() {
    disableInflictGain = true;
    SetBonus(true);
    // At 2 seconds per level, level 3 and a cooldown of 10, the bonus lasts 6 seconds and
    // inflictions are ignored for 16 in all.
    co_await rs::WaitForSeconds{secondsPerLevel * static_cast<float>(level)};
    SetBonus(false);
    StartCoroutine(CooldownCR());
}

rs::Coroutine ElementalBarrageRune::CooldownCR() {
    co_await rs::WaitForSeconds{cooldown};
    disableInflictGain = false;
}

}  // namespace corvid::RuneSystem
