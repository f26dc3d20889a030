#pragma once
// Every enemy killed makes the next reload faster: each kill stacks `bonusPerStack` on ReloadRate, and the
// completed reload spends every stack.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

namespace corvid {
class Ammo;
namespace Player {
class StatsHolder;
}
}  // namespace corvid

namespace corvid::PowerupSystems {

class ReloadRateUpOnKill : public rs::Component {
public:
    float bonusPerStack = 0.1f;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Ammo> ammo;
    int _stacks = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    void OnReload();
};

}  // namespace corvid::PowerupSystems
