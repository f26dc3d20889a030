/*
 * Turns pickup notifications into one speed boost held by a coroutine. Trigger starts BoostCR when
 * the timer has run out and otherwise just refills the timer that the running routine counts down.
 * _boosted tells OnDisable whether the bonus is still in the stats and has to be taken off there.
 */
#include "game/powerups/BuffOnXP.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/pickups/XPPickup.h"
#include "game/player/PlayerController.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BuffOnXP> kBuffOnXP = rs::Reflect<BuffOnXP>("BuffOnXP")
                                            .Field("moveSpeedBoost", &BuffOnXP::moveSpeedBoost)
                                            .Field("duration", &BuffOnXP::duration);
}  // namespace

void BuffOnXP::Prepare() {
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) stats = &player->stats;
}

std::string_view BuffOnXP::Notification() const { return Pickups::XPPickup::XPPickupEvent; }

// The routine stops with the entity; the boost it gave must not outlive it.
void BuffOnXP::OnDisable() {
    if (_boosted && stats) (*stats)[StatType::MoveSpeed].AddMultiplierBonus(-moveSpeedBoost);
    _boosted = false;
    // A leftover time would make the next pickup take the refill branch in Trigger, with no
    // routine running to apply the bonus.
    _timer = 0;
}

void BuffOnXP::Trigger(const NotificationArg&, const NotificationArg&) {
    if (_timer <= 0) {
        if (entity().activeInHierarchy()) StartCoroutine(BoostCR());
    } else {
        // With a duration of 2, a pickup 1.5 seconds into the boost lifts the timer from 0.5 back
        // to 2, so the boost lasts 3.5 seconds in all.
        _timer = duration;
    }
}

rs::Coroutine BuffOnXP::BoostCR() {
    _timer = duration;
    if (!stats) co_return;
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus(moveSpeedBoost);
    _boosted = true;
    while (_timer > 0) {
        co_await rs::NextFrame{};
        _timer -= rs::Time::deltaTime();
    }
    (*stats)[StatType::MoveSpeed].AddMultiplierBonus(-moveSpeedBoost);
    _boosted = false;
    _timer = 0;
}

}  // namespace corvid::PowerupSystem
