#include "game/pickups/DevilDealPickup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "game/core/NotificationExtensions.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<DevilDealPickup> kDevilDealPickup = rs::Reflect<DevilDealPickup>("DevilDealPickup");
}  // namespace

void DevilDealPickup::OnTriggerEnter2D(rs::Collider2D& other) {
    // Contacts of one physics step may still arrive after the first one sent the deal away.
    if (!isActiveAndEnabled() || !other.entity().CompareTag("Player")) return;
    PostNotification(this, DevilDealPickupEvent);
    entity().SetActive(false);
}

}  // namespace corvid::Pickups
