#pragma once
// A heart: heals the collector by `amount` hit points.
#include <cstdint>

#include "game/pickups/Pickup.h"

namespace corvid::Pickups {

class HPPickup : public Pickup {
public:
    /// Hit points healed.
    std::int32_t amount = 1;

    void UsePickup(rs::Entity& pickupper) override;
};

}  // namespace corvid::Pickups
