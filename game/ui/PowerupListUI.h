#pragma once
// The icons of the powerups taken this battle, in the order they were taken, repeats included. Each
// "Powerup.AppliedNotifcation" (from any sender) adds a copy of the icon template as a child of this list,
// whose own layout arranges them, bound to the powerup that was taken. It observes from before its first update
// until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace rs {
class Entity;
}

namespace corvid::UI {

class PowerupListUI : public rs::Component {
public:
    /// Template carrying a PowerupIcon (scene-set).
    rs::Ref<rs::Entity> powerupIconPrefab;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPowerupApplied(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid::UI
