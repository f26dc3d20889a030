#pragma once
// A powerup's icon: in the menus' choices, in a powerup tree and in the HUD's list of powerups taken.
#include "engine/core/Ref.h"
#include "game/powerups/Powerup.h"
#include "game/ui/DataUIBinding.h"

namespace rs {
class Image;
}

namespace corvid::UI {

class PowerupIcon : public DataUIBinding<PowerupSystem::Powerup> {
public:
    rs::Ref<rs::Image> iconImage;

    void Refresh() override;
};

}  // namespace corvid::UI
