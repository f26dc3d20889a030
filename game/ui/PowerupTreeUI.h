#pragma once
// A powerup's tree of four (start, left, right, final) beside its description in the menus: one icon each.
#include "engine/core/Ref.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/ui/DataUIBinding.h"

namespace corvid::UI {

class PowerupIcon;

class PowerupTreeUI : public DataUIBinding<PowerupSystem::PowerupTreeUIData> {
public:
    rs::Ref<PowerupIcon> startingPowerup;
    rs::Ref<PowerupIcon> leftPowerup;
    rs::Ref<PowerupIcon> rightPowerup;
    rs::Ref<PowerupIcon> finalPowerup;

    /// Gives each icon the same-named powerup of the tree.
    void Refresh() override;
};

}  // namespace corvid::UI
