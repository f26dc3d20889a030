#pragma once
// What the chest screen's powerup widget shows: one powerup (its icon, name and description).
#include "game/ui/IUIProperties.h"

namespace corvid::PowerupSystem {
class Powerup;
}

namespace corvid::UI {

struct PowerupProperties : IUIProperties {
    const PowerupSystem::Powerup* powerup = nullptr;

    PowerupProperties() = default;
    explicit PowerupProperties(const PowerupSystem::Powerup* p) : powerup(p) {}
};

}  // namespace corvid::UI
