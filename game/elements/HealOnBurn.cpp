/*
 * Turns burn announcements into heals of a single point for the player. Prepare looks the health
 * up once through the player hub, and Trigger draws a chance per announcement without regard to
 * what is burning.
 */
#include "game/elements/HealOnBurn.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/elements/BurnSystem.h"
#include "game/shared/Health.h"
#include "game/shared/IPlayerHub.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<HealOnBurn> kHealOnBurn =
    rs::Reflect<HealOnBurn>("HealOnBurn").Field("chanceToHeal", &HealOnBurn::chanceToHeal);
}  // namespace

void HealOnBurn::Prepare() {
    Player::IPlayerHub* hub = GetComponentInParent<Player::IPlayerHub>();
    playerHealth = hub ? hub->PlayerHealth() : nullptr;
    if (!playerHealth) {
        rs::Log::Error("HealOnBurn on \"" + entity().Path() +
                       "\": no player controller with a health on this entity or above it; burns heal nothing.");
    }
}

std::string_view HealOnBurn::Notification() const { return BurnSystem::InflictBurnEvent; }

void HealOnBurn::Trigger(const NotificationArg&, const NotificationArg&) {
    // With chanceToHeal at 0.25 a draw of 0.1 heals and one of 0.25 does not; at 0 no draw passes.
    if (rs::Random::Range(0.0f, 1.0f) >= chanceToHeal) return;
    if (Health* health = playerHealth.get()) health->HPChange(1);
}

}  // namespace corvid::PowerupSystem
