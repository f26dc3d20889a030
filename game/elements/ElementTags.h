#pragma once
// The tag tests the element triggers share.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/core/NotificationArg.h"

namespace corvid::PowerupSystem::ElementTags {

/// Whether the entity's tag contains `fragment` ("Enemy" matches "ChampionEnemy").
inline bool Has(const rs::Entity& e, std::string_view fragment) {
    return e.tag().find(fragment) != std::string_view::npos;
}

/// An impact posted by one of the player's bullets (the sender's entity is tagged exactly "Bullet") on an
/// enemy (the struck entity's tag contains "Enemy").
inline bool IsBulletHitOnEnemy(const NotificationArg& sender, const rs::Entity& hit) {
    const rs::Component* projectile = sender.As<const rs::Component>();
    return projectile && projectile->entity().CompareTag("Bullet") && Has(hit, "Enemy");
}

}  // namespace corvid::PowerupSystem::ElementTags
