#include "game/powerups/Powerup.h"

#include "engine/data/Reflect.h"
#include "engine/ui/UiSpriteField.h"
#include "game/core/NotificationExtensions.h"
#include "game/localization/LocalizedStringField.h"
#include "game/powerups/PowerupTreeUIData.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<Powerup> kPowerup = rs::Reflect<Powerup>("Powerup")
                                          .Base<rs::DataAsset>()
                                          .Field("icon", &Powerup::icon)
                                          .Field("nameStringID", &Powerup::nameStringID)
                                          .Field("descriptionStringID", &Powerup::descriptionStringID)
                                          .Field("isRepeatable", &Powerup::isRepeatable)
                                          .Field("anyPrereqFulfill", &Powerup::anyPrereqFulfill)
                                          .Field("prereqs", &Powerup::prereqs)
                                          .Field("powerupTreeUIData", &Powerup::powerupTreeUIData);
}  // namespace

std::string Powerup::description() const { return descriptionStringID.value(); }

void Powerup::ApplyAndNotify(rs::Entity& target) {
    Apply(target);
    PostNotification(this, AppliedNotifcation);
}

}  // namespace corvid::PowerupSystem
