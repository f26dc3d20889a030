#pragma once
// The hit test the element triggers share.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/core/NotificationArg.h"

namespace corvid::PowerupSystem::ElementTags {

/// An impact posted by one of the player's bullets (the sender's entity is tagged exactly "Bullet") on an
/// enemy (the struck entity's tag contains "Enemy").
inline bool IsBulletHitOnEnemy(const NotificationArg& sender, const rs::Entity& hit) {
    const rs::Component* projectile = sender.As<const rs::Component>();
    return projectile && projectile->entity().CompareTag("Bullet") && hit.TagContains("Enemy");
}

}  // namespace corvid::PowerupSystem::ElementTags
