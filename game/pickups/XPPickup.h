#pragma once
// An experience pickup, dropped by killed enemies: collecting it gives the player `amount` experience and
// announces "XPPickup.XPPickupEvent".
#include <cstdint>
#include <string_view>

#include "game/pickups/Pickup.h"

namespace corvid::Pickups {

class XPPickup : public Pickup {
public:
    /// Posted (sender: this pickup, no argument) on every collection.
    static constexpr std::string_view XPPickupEvent = "XPPickup.XPPickupEvent";

    /// Experience given (template-set).
    std::int32_t amount = 1;

    /// Gives `amount` to the PlayerXP on the collector's root entity or below it, then posts XPPickupEvent
    /// (also when there is no PlayerXP).
    void UsePickup(rs::Entity& pickupper) override;
    /// The battle time at which the pickup last came into the world (when it was activated).
    double restingSince() const { return _resting.since; }

protected:
    void OnEnable() override;

private:
    struct Resting {
        double since = 0;
    };
    rs::RuntimeState<Resting> _resting;
};

}  // namespace corvid::Pickups
