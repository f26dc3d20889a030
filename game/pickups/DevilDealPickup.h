#pragma once
// The devil deal lying on the ground: touched by the player it announces "DevilDealPickup.DevilDealPickupEvent"
// (the battle opens the devil-deal screen) and goes away.
#include <string_view>

#include "engine/core/Component.h"

namespace corvid::Pickups {

class DevilDealPickup : public rs::Component {
public:
    /// Posted (sender: this pickup, no argument) when the player touches it.
    static constexpr std::string_view DevilDealPickupEvent = "DevilDealPickup.DevilDealPickupEvent";

private:
    void OnTriggerEnter2D(rs::Collider2D& other) override;
};

}  // namespace corvid::Pickups
