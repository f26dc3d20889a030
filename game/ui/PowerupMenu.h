#pragma once
// The level-up and devil-deal choices: the loadout's kind of toggle menu over powerups.
#include "game/powerups/Powerup.h"
#include "game/ui/ToggleGroupMenu.h"

namespace corvid::UI {

using PowerupMenu = ToggleGroupMenu<PowerupSystem::Powerup>;

}  // namespace corvid::UI
