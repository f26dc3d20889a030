/*
 * Start subscribes to the powerup notification and fills a pool of inactive icon copies under this
 * entity. OnPowerupApplied then uses up the pool from front to back and makes further copies one
 * at a time once it is spent. _shown is the index of the next unused copy and only grows, so an
 * icon once shown does not go back to the pool.
 */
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
    // Subscribed even without a template, so that the removal in OnDestroy has its counterpart;
    // the handler then returns at once.
    AddObserver(this, NotificationHandler::Bind(this, &PowerupListUI::OnPowerupApplied),
                PowerupSystem::Powerup::AppliedNotifcation);
    if (!powerupIconPrefab) return;
    _prepared.reserve(kPreparedIcons);
    while (_prepared.size() < kPreparedIcons) {
        rs::Entity* icon = MakeIcon();
        icon->SetActive(false);
        _prepared.emplace_back(icon);
    }
}

rs::Entity* PowerupListUI::MakeIcon() const {
    rs::Entity* icon = rs::Instantiate(*powerupIconPrefab.get(), &entity());
    // The copy is already a child of the list here, and its local scale is put at 1 whatever scale
    // the template had.
    icon->transform().SetLocalScale({1, 1, 1});
    return icon;
}

void PowerupListUI::OnDestroy() {
    RemoveObserver(this, NotificationHandler::Bind(this, &PowerupListUI::OnPowerupApplied),
                   PowerupSystem::Powerup::AppliedNotifcation);
}

void PowerupListUI::OnPowerupApplied(const NotificationArg& sender, const NotificationArg&) {
    if (!powerupIconPrefab) return;
    // A prepared icon whose reference has become null is passed over: with entries 0 and 1 gone,
    // the loop ends with entry 2 and _shown at 3.
    rs::Entity* icon = nullptr;
    // The prepared icons come first among the children, so the shown ones keep the order of taking.
    while (!icon && _shown < _prepared.size()) icon = _prepared[_shown++].get();
    if (!icon) icon = MakeIcon();
    icon->SetActive(true);
    if (PowerupIcon* binding = icon->GetComponentInChildren<PowerupIcon>(true)) {
        // The powerup taken travels as the sender of the notification; the second argument is not
        // used.
        binding->SetData(sender.As<PowerupSystem::Powerup>());
    }
}

}  // namespace corvid::UI
