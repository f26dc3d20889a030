#include "game/elements/BurnOnFreeze.h"

#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/FreezeSystem.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<BurnOnFreeze> kBurnOnFreeze =
    rs::Reflect<BurnOnFreeze>("BurnOnFreeze").Field("burnDamage", &BurnOnFreeze::burnDamage);
}  // namespace

void BurnOnFreeze::Start() {
    BurnSys = BurnSystem::SharedInstance;
    AddObserver(this, NotificationHandler::Bind(this, &BurnOnFreeze::OnFreeze), FreezeSystem::InflictFreezeEvent);
}

void BurnOnFreeze::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &BurnOnFreeze::OnFreeze), FreezeSystem::InflictFreezeEvent);
}

void BurnOnFreeze::OnFreeze(const NotificationArg&, const NotificationArg& e) {
    rs::Entity* target = e.As<rs::Entity>();
    if (BurnSys && target && target->TagContains("Enemy")) BurnSys->Burn(target, burnDamage);
}

}  // namespace corvid::PowerupSystem
