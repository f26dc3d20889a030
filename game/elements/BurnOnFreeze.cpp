/*
 * Links freezing to burning. Notification names the event to listen for, and Trigger burns the
 * entity passed as its second argument, using the system that Prepare stored; without that system
 * it does nothing.
 */
#include "game/elements/BurnOnFreeze.h"

#include "engine/data/Reflect.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnFreeze> kBurnOnFreeze =
    rs::Reflect<BurnOnFreeze>("BurnOnFreeze").Field("burnDamage", &BurnOnFreeze::burnDamage);
}  // namespace

void BurnOnFreeze::Prepare() { BurnSys = BurnSystem::SharedInstance; }

std::string_view BurnOnFreeze::Notification() const { return FreezeSystem::InflictFreezeEvent; }

void BurnOnFreeze::Trigger(const NotificationArg&, const NotificationArg& e) {
    rs::Entity* target = e.As<rs::Entity>();
    // For an enemy already on fire, Burn adds another stack with its own expiry and does not start
    // a second burn.
    if (BurnSys && target && target->TagContains("Enemy")) BurnSys->Burn(target, burnDamage);
}

}  // namespace corvid::PowerupSystem
