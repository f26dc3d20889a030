/*
 * Shows the bound gun's name, description and figures. Refresh turns each number into text through
 * TwoDigits or OneDecimal and writes it to its label; a label the scene left out is skipped on its
 * own.
 */
#include "game/ui/GunDescription.h"

#include <cmath>
#include <cstdio>

#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationSystem.h"

namespace corvid::UI {
namespace {
const rs::Reflect<GunDescription> kGunDescription =
    rs::Reflect<GunDescription>("GunDescription")
        .Field("data", DataUIBinding<GunData>::DataField<GunDescription>())
        .Field("nameTMP", &GunDescription::nameTMP)
        .Field("descriptionTMP", &GunDescription::descriptionTMP)
        .Field("damageTMP", &GunDescription::damageTMP)
        .Field("fireRateTMP", &GunDescription::fireRateTMP)
        .Field("projectilesTMP", &GunDescription::projectilesTMP)
        .Field("ammoTMP", &GunDescription::ammoTMP)
        .Field("reloadTimeTMP", &GunDescription::reloadTimeTMP)
        .Method("Refresh", &GunDescription::Refresh);
}  // namespace

// lround takes halves away from zero, so 2.5 becomes 3 and gives "03"; the width counts a minus
// sign, so -3 stays "-3".
std::string GunDescription::TwoDigits(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld", std::lround(value));
    return buffer;
}

std::string GunDescription::OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// Without a gun the labels keep their last texts. The fire rate is the inverse of the cooldown:
// 0.25 seconds between shots shows as "4.0".
void GunDescription::Refresh() {
    const GunData* gun = data();
    if (!gun) return;
    if (nameTMP) nameTMP->SetText(LocalizationSystem::GetLocalizedValue(gun->nameStringID.key));
    if (descriptionTMP) descriptionTMP->SetText(LocalizationSystem::GetLocalizedValue(gun->descriptionStringID.key));
    if (damageTMP) damageTMP->SetText(TwoDigits(gun->damage));
    // A gun without a cooldown in its data would fire every frame; it shows as 0.0 rather than infinity.
    if (fireRateTMP) fireRateTMP->SetText(OneDecimal(gun->shotCooldown > 0 ? 1 / gun->shotCooldown : 0));
    // The cast lets a count share the formatter; a float holds whole numbers exactly up to
    // 16,777,216.
    if (projectilesTMP) projectilesTMP->SetText(TwoDigits(static_cast<float>(gun->numOfProjectiles)));
    if (ammoTMP) ammoTMP->SetText(TwoDigits(static_cast<float>(gun->maxAmmo)));
    if (reloadTimeTMP) reloadTimeTMP->SetText(OneDecimal(gun->reloadDuration));
}

}  // namespace corvid::UI
