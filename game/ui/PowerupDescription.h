#pragma once
// A powerup in the menus: its name and its description (rich text, stat changes first) in the current language,
// and beside them the tree the powerup belongs to, hidden for a powerup of no tree. The same binding on each
// choice of a menu shows only the name and the icon.
#include <string>

#include "engine/core/Ref.h"
#include "game/powerups/Powerup.h"
#include "game/ui/DataUIBinding.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::UI {

class PowerupTreeUI;

class PowerupDescription : public DataUIBinding<PowerupSystem::Powerup> {
public:
    /// Each optional.
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> descriptionTMP;
    rs::Ref<rs::Image> iconImage;
    rs::Ref<PowerupTreeUI> powerupTreeUI;

    void Refresh() override;

private:
    /// The description, made here for every powerup shown (kept, so a level-up in the night takes nothing from
    /// the heap).
    std::string _description;
};

}  // namespace corvid::UI
