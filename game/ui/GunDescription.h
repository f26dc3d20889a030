#pragma once
// The gun menu's description area: name, description and the gun's figures (damage "00", shots per second "0.0",
// projectiles "00", magazine "00", reload seconds "0.0").
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/DataUIBinding.h"
#include "game/weapons/GunData.h"

namespace rs {
class Text;
}

namespace corvid::UI {

class GunDescription : public DataUIBinding<GunData> {
public:
    rs::Ref<rs::Text> nameTMP;
    rs::Ref<rs::Text> descriptionTMP;
    rs::Ref<rs::Text> damageTMP;
    rs::Ref<rs::Text> fireRateTMP;
    rs::Ref<rs::Text> projectilesTMP;
    rs::Ref<rs::Text> ammoTMP;
    rs::Ref<rs::Text> reloadTimeTMP;

    void Refresh() override;

    /// Rounded to a whole number, at least two digits (7 gives "07", 140 gives "140").
    static std::string TwoDigits(float value);
    /// Exactly one decimal place (2.5 gives "2.5", 10 gives "10.0").
    static std::string OneDecimal(float value);
};

}  // namespace corvid::UI
