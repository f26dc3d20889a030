/*
 * Samples this object's own position every update and compares the last two samples when the gun's
 * shot event calls Trigger. Prepare must find the gun before TriggerEvent is asked for its event;
 * with no gun there is nothing to listen to.
 */
#include "game/powerups/RefundAmmoWhenStanding.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<RefundAmmoWhenStanding> kRefundAmmoWhenStanding =
    rs::Reflect<RefundAmmoWhenStanding>("RefundAmmoWhenStanding")
        .Field("chanceToRefund", &RefundAmmoWhenStanding::chanceToRefund);
}  // namespace

void RefundAmmoWhenStanding::Prepare() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) myGun = player->gun;
    ammo = Behaviour::AmmoBesideParent(*this);
    // Equal samples make a shot before the first update count as standing.
    _lastFramePos = _thisFramePos = transform().position();
}

rs::Event<>* RefundAmmoWhenStanding::TriggerEvent() {
    Gun* gun = myGun.get();
    return gun ? &gun->OnShoot : nullptr;
}

void RefundAmmoWhenStanding::Update() {
    _lastFramePos = _thisFramePos;
    _thisFramePos = transform().position();
}

void RefundAmmoWhenStanding::Trigger() {
    if (!Behaviour::SamePlace(_lastFramePos, _thisFramePos)) return;
    // With a chance of 0.3, a draw of 0.29 refunds and 0.3 does not.
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToRefund) return;
    if (Ammo* magazine = ammo.get()) magazine->GainAmmo(1);
}

}  // namespace corvid::PowerupSystem
