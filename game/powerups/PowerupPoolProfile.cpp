/*
 * Registers the pool asset's type and its one field, so that a data file can name the powerups; an
 * asset that lists none leaves the pool empty.
 */
#include "game/powerups/PowerupPoolProfile.h"

#include "engine/data/Reflect.h"
#include "game/powerups/Powerup.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<PowerupPoolProfile> kPowerupPoolProfile = rs::Reflect<PowerupPoolProfile>("PowerupPoolProfile")
                                                                .Base<rs::DataAsset>()
                                                                .Field("powerupPool", &PowerupPoolProfile::powerupPool);
}  // namespace
}  // namespace corvid::PowerupSystem
