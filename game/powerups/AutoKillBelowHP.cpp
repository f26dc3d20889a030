/*
 * Answers each projectile impact by comparing the struck enemy's remaining share of hit points
 * with a threshold, and kills it when the share is at or below that.
 */
#include "game/powerups/AutoKillBelowHP.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/Health.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<AutoKillBelowHP> kAutoKillBelowHP =
    rs::Reflect<AutoKillBelowHP>("AutoKillBelowHP").Field("autoKillPercent", &AutoKillBelowHP::autoKillPercent);
}  // namespace

std::string_view AutoKillBelowHP::Notification() const { return Projectile::ImpactEvent; }

void AutoKillBelowHP::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    Health* target = PowerupSystem::Behaviour::BulletHitOnEnemy(sender, e);
    // A maximum of zero would make the division below meaningless.
    if (!target || target->maxHP() <= 0) return;
    // At the default 0.15, an enemy with 10 of 100 left (0.1) is finished off, while one with 20
    // of 100 (0.2) is not.
    if (static_cast<float>(target->HP) / static_cast<float>(target->maxHP()) <= autoKillPercent) target->AutoKill();
}

}  // namespace corvid
