/*
 * Reacts to experience pickup notifications by rolling for a magazine refill, with a sound when it
 * succeeds. Prepare finds the magazine that Trigger refills.
 */
#include "game/powerups/AmmoOnXP.h"

#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/elements/BehaviourSupport.h"
#include "game/pickups/XPPickup.h"
#include "game/weapons/Ammo.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<AmmoOnXP> kAmmoOnXP = rs::Reflect<AmmoOnXP>("AmmoOnXP")
                                            .Field("sfx", &AmmoOnXP::sfx)
                                            .Field("chanceToActivate", &AmmoOnXP::chanceToActivate)
                                            .Field("ammoRefillAmount", &AmmoOnXP::ammoRefillAmount);
}  // namespace

void AmmoOnXP::Prepare() {
    ammo = Behaviour::AmmoBesideParent(*this);
    transform().SetLocalPosition({0, 0, 0});
}

// Names the notification that leads to Trigger; its two arguments are ignored, so each pickup
// counts the same whatever its worth.
std::string_view AmmoOnXP::Notification() const { return Pickups::XPPickup::XPPickupEvent; }

void AmmoOnXP::Trigger(const NotificationArg&, const NotificationArg&) {
    // The sound is tied to the refill's result, so an unsuccessful roll stays silent.
    if (!Behaviour::RefillByChance(ammo.get(), chanceToActivate, ammoRefillAmount)) return;
    Behaviour::Play(sfx);
}

}  // namespace corvid::PowerupSystem
