#include "game/powerups/AmmoOnXP.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationExtensions.h"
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

void AmmoOnXP::Start() {
    ammo = Behaviour::AmmoBesideParent(*this);
    transform().SetLocalPosition({0, 0, 0});
    AddObserver(this, NotificationHandler::Bind(this, &AmmoOnXP::OnXP), Pickups::XPPickup::XPPickupEvent);
}

void AmmoOnXP::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &AmmoOnXP::OnXP), Pickups::XPPickup::XPPickupEvent);
}

void AmmoOnXP::OnXP(const NotificationArg&, const NotificationArg&) {
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToActivate) return;
    Ammo* magazine = ammo.get();
    if (!magazine) {
        rs::Log::Warning("No ammo component found");
        return;
    }
    magazine->GainAmmo(ammoRefillAmount);
    Behaviour::Play(sfx);
}

}  // namespace corvid::PowerupSystem
