/*
 * Credits experience to the collector's hierarchy and notes when the pickup was activated, which
 * XPPickupMerger reads as its age.
 */
#include "game/pickups/XPPickup.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/player/PlayerXP.h"

namespace corvid::Pickups {
namespace {
const rs::Reflect<XPPickup> kXPPickup =
    rs::Reflect<XPPickup>("XPPickup").Base<Pickup>().Field("amount", &XPPickup::amount);
}  // namespace

// Pooled copies are reused, so each activation restarts the age.
void XPPickup::OnEnable() { _resting.since = rs::Time::time(); }

void XPPickup::UsePickup(rs::Entity& pickupper) {
    rs::Entity* root = &pickupper;
    while (root->parent()) root = root->parent();
    // Credited before the post, so listeners run after the gain.
    if (auto* playerXP = root->GetComponentInChildren<Player::PlayerXP>()) playerXP->GainXP(amount);
    PostNotification(this, XPPickupEvent);
}

}  // namespace corvid::Pickups
