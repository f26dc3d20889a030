/*
 * Makes the player's ammunition infinite for a while after enough enemies have died. OnDeath
 * counts enemy deaths and starts EtherealCR, which flips the magazine's infinite-ammo switch,
 * waits and flips it back. `_isActive` blocks a second run while one lasts, and `_flipped` records
 * that this rune still owes the magazine an UnFlip.
 */
#include "game/runes/EtherealRune.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Ammo.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<EtherealRune> kEtherealRune = rs::Reflect<EtherealRune>("EtherealRune")
                                                    .Base<Rune>()
                                                    .Field("durationPerLevel", &EtherealRune::durationPerLevel)
                                                    .Field("killsToActivate", &EtherealRune::killsToActivate);
}  // namespace

void EtherealRune::Init() {
    _isActive = false;
    AddObserver(this, NotificationHandler::Bind(this, &EtherealRune::OnDeath), Health::DeathEvent);
    _listening = true;
}

void EtherealRune::OnDestroy() {
    if (_listening) RemoveObserver(this, NotificationHandler::Bind(this, &EtherealRune::OnDeath), Health::DeathEvent);
    // The magazine outlives nothing here, but a state cut short must not leave it bottomless.
    if (_flipped) {
        if (Player::PlayerController* p = player.get(); p && p->ammo) p->ammo->infiniteAmmo.UnFlip();
        _flipped = false;
    }
}

void EtherealRune::OnDeath(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<const Health>();
    // Deaths during the active state are dropped here, so they neither count nor extend it.
    if (!dead || !dead->entity().CompareTag("Enemy") || _isActive) return;
    ++_counter;
    // With killsToActivate 10, the tenth counted death starts the state. The counter stays at 10
    // or more, so once the state ends the next enemy death is enough to start it again.
    if (_counter >= killsToActivate) StartCoroutine(EtherealCR());
}

rs::Coroutine EtherealRune::EtherealCR() {
    _isActive = true;
    Player::PlayerController* p = player.get();
    if (p && p->ammo) {
        p->ammo->infiniteAmmo.Flip();
        // Set only when a magazine was really flipped, so that each Flip is paired with one
        // UnFlip, either after the wait or in OnDestroy.
        _flipped = true;
    }
    co_await rs::WaitForSeconds{durationPerLevel * static_cast<float>(level)};
    _isActive = false;
    if (_flipped) {
        // The player and the magazine are looked up again, because either may be gone after the
        // wait.
        if (Player::PlayerController* q = player.get(); q && q->ammo) q->ammo->infiniteAmmo.UnFlip();
        _flipped = false;
    }
}

}  // namespace corvid::RuneSystem
