#pragma once
// The icons of the powerups taken this battle, in the order they were taken, repeats included. Each
// "Powerup.AppliedNotifcation" (from any sender) adds a copy of the icon template as a child of this list,
// whose own layout arranges them, bound to the powerup that was taken. It observes from before its first update
// until it is destroyed. The icons of a long night are made, hidden, before the first update, so that taking a
// powerup makes no entity until that many have been taken.
#include <cstddef>
#include <vector>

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
    /// Icons made ahead of time (more powerups than a fifteen-minute night brings, chests and deals included).
    static constexpr std::size_t kPreparedIcons = 96;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPowerupApplied(const NotificationArg& sender, const NotificationArg& e);
    rs::Entity* MakeIcon() const;

    /// The hidden icons made ahead of time, and how many of them are shown.
    std::vector<rs::Ref<rs::Entity>> _prepared;
    std::size_t _shown = 0;
};

}  // namespace corvid::UI
