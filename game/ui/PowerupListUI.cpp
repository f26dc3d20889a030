#include "game/ui/PowerupListUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/powerups/Powerup.h"
#include "game/ui/PowerupIcon.h"

namespace corvid::UI {

const rs::Reflect<PowerupListUI> kPowerupListUI =
    rs::Reflect<PowerupListUI>("PowerupListUI").Field("powerupIconPrefab", &PowerupListUI::powerupIconPrefab);

void PowerupListUI::Start() {
    if (!powerupIconPrefab) {
        rs::Log::Error("PowerupListUI on \"" + entity().name() +
                       "\": no powerupIconPrefab; taken powerups are not shown");
    }
    AddObserver(this, NotificationHandler::Bind(this, &PowerupListUI::OnPowerupApplied),
                PowerupSystem::Powerup::AppliedNotifcation);
}

void PowerupListUI::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &PowerupListUI::OnPowerupApplied),
                   PowerupSystem::Powerup::AppliedNotifcation);
}

void PowerupListUI::OnPowerupApplied(const NotificationArg& sender, const NotificationArg&) {
    const rs::Entity* source = powerupIconPrefab.get();
    if (!source) return;
    rs::Entity* icon = rs::Instantiate(*source, &entity());
    icon->transform().SetLocalScale({1, 1, 1});
    if (PowerupIcon* binding = icon->GetComponentInChildren<PowerupIcon>(true)) {
        binding->SetData(sender.As<PowerupSystem::Powerup>());
    }
}

}  // namespace corvid::UI
