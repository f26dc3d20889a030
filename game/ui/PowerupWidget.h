#pragma once
// A powerup shown on its own (the chest screen): icon, name and description, each optional.
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/PowerupProperties.h"
#include "game/ui/Widget.h"

namespace rs {
class Image;
class Text;
}  // namespace rs

namespace corvid::UI {

class PowerupWidget : public Widget<PowerupProperties> {
public:
    rs::Ref<rs::Image> icon;
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> descriptionTMP;

    /// Shows the powerup's icon, localized name and description in the widgets present; no powerup leaves them
    /// as they are.
    void SetProperties(PowerupProperties properties) override;

private:
    /// The description, made here for every powerup shown (kept, so a chest in the night takes nothing from
    /// the heap).
    std::string _description;
};

}  // namespace corvid::UI
