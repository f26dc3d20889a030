/*
 * Sets off a delayed blast when the player's ammunition count reaches 0. Init subscribes to the
 * magazine's change event, the listener starts a coroutine on a change to 0, and the coroutine
 * sets the damage and activates the harmful entity. Without a player or a magazine the rune stays
 * idle.
 */
#include "game/runes/ActivateGameObjOnLastAmmoRune.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Harmful.h"

namespace corvid::RuneSystem {
namespace {
const rs::Reflect<ActivateGameObjOnLastAmmoRune> kActivateGameObjOnLastAmmoRune =
    rs::Reflect<ActivateGameObjOnLastAmmoRune>("ActivateGameObjOnLastAmmoRune")
        .Base<Rune>()
        .Field("percentBulletDamagePerLevel", &ActivateGameObjOnLastAmmoRune::percentBulletDamagePerLevel)
        .Field("harm", &ActivateGameObjOnLastAmmoRune::harm)
        .Field("delayAfterLastAmmo", &ActivateGameObjOnLastAmmoRune::delayAfterLastAmmo)
        .Field("soundFX", &ActivateGameObjOnLastAmmoRune::soundFX);
}  // namespace

void ActivateGameObjOnLastAmmoRune::Init() {
    Player::PlayerController* p = player.get();
    if (!p) return;
    // Kept in a field so that OnDestroy takes the listener off the same magazine it was added to.
    ammo = p->ammo.get();
    if (Ammo* a = ammo.get()) a->OnAmmoChanged.AddListener(this, &ActivateGameObjOnLastAmmoRune::OnAmmoChanged);
}

void ActivateGameObjOnLastAmmoRune::OnDestroy() {
    if (Ammo* a = ammo.get()) a->OnAmmoChanged.RemoveListener(this, &ActivateGameObjOnLastAmmoRune::OnAmmoChanged);
}

void ActivateGameObjOnLastAmmoRune::OnAmmoChanged(int amount) {
    if (amount == 0) StartCoroutine(BlastCR());
}

rs::Coroutine ActivateGameObjOnLastAmmoRune::BlastCR() {
    co_await rs::WaitForSeconds{delayAfterLastAmmo};
    // Looked up after the wait, so the damage follows the gun held when the blast goes off, not
    // when the magazine ran dry.
    Harmful* h = harm.get();
    Player::PlayerController* p = player.get();
    if (!h) co_return;
    const float gunDamage = p && p->gun ? p->gun->damage() : 0.0f;
    // Rounded down to whole points: a share of 0.5, gun damage 15 and level 3 give 22.5, so 22.
    // Without a gun the damage is 0.
    h->damageAmount =
        static_cast<std::int32_t>(std::floor(percentBulletDamagePerLevel * gunDamage * static_cast<float>(level)));
    // Switched on only once the damage is set, so the blast never starts with an older value.
    h->entity().SetActive(true);
    if (soundFX) soundFX->Play();
}

}  // namespace corvid::RuneSystem
