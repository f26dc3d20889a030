#pragma once
// Every enemy killed makes the next reload faster: each kill stacks `bonusPerStack` on ReloadRate, and the
// completed reload spends every stack.
#include "engine/core/Ref.h"
#include "game/core/NotificationTrigger.h"

namespace corvid {
class Ammo;
namespace Player {
class StatsHolder;
}
}  // namespace corvid

namespace corvid::PowerupSystems {

class ReloadRateUpOnKill : public Core::NotificationTrigger {
public:
    float bonusPerStack = 0.1f;
    Player::StatsHolder* stats = nullptr;
    rs::Ref<Ammo> ammo;
    int _stacks = 0;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    /// A kill: one more stack.
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
    // The reload, its second trigger, spends the stacks.
    void Listen() override;
    void StopListening() override;

private:
    void OnReload();
};

}  // namespace corvid::PowerupSystems
