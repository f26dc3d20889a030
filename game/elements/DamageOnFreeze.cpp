/*
 * Turns the announcement of a freeze into an immediate loss of hit points on the frozen entity,
 * which arrives as the event's argument; an argument without a Health is passed over.
 */
#include "game/elements/DamageOnFreeze.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "game/elements/FreezeSystem.h"
#include "game/shared/DamageSource.h"
#include "game/shared/Health.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<DamageOnFreeze> kDamageOnFreeze =
    rs::Reflect<DamageOnFreeze>("DamageOnFreeze")
        .Field("percentDamage", &DamageOnFreeze::percentDamage)
        .Field("championPercentDamage", &DamageOnFreeze::championPercentDamage);
}  // namespace

std::string_view DamageOnFreeze::Notification() const { return FreezeSystem::InflictFreezeEvent; }

void DamageOnFreeze::Trigger(const NotificationArg&, const NotificationArg& e) {
    rs::Entity* target = e.As<rs::Entity>();
    Health* health = target ? target->GetComponent<Health>() : nullptr;
    if (!health) return;
    const float share = target->TagContains("Champion") ? championPercentDamage : percentDamage;
    DamageSource::Scope source("stats_source_frost");
    // Rounded down before the sign is turned: a share of 0.25 of 50 is 12.5 and costs 12, while a
    // product below 1 costs nothing.
    health->HPChange(-static_cast<int>(std::floor(share * static_cast<float>(health->maxHP()))));
}

}  // namespace corvid::PowerupSystem
