/*
 * Climbs from the attraction area to the top of its hierarchy and heals the first Health found
 * from there down; without one, the pickup is still consumed.
 */
#include "game/pickups/HPPickup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/shared/Health.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<HPPickup> kHPPickup =
    rs::Reflect<HPPickup>("HPPickup").Base<Pickup>().Field("amount", &HPPickup::amount);
}  // namespace

void HPPickup::UsePickup(rs::Entity& pickupper) {
    rs::Entity* root = &pickupper;
    while (root->parent()) root = root->parent();
    if (Health* health = root->GetComponentInChildren<Health>()) health->HPChange(amount);
}

}  // namespace corvid::Pickups
