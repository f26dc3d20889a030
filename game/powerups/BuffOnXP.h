#pragma once
// Experience quickens the feet: a pickup raises MoveSpeed by `moveSpeedBoost` for `duration` seconds; a pickup
// during the boost only extends it to a full `duration` from then, the bonus is never applied twice.
#include "engine/core/Coroutine.h"
#include "game/core/NotificationTrigger.h"

namespace corvid::Player {
class StatsHolder;
}

namespace corvid::PowerupSystem {

class BuffOnXP : public Core::NotificationTrigger {
public:
    float moveSpeedBoost = 0.2f;
    float duration = 2;
    Player::StatsHolder* stats = nullptr;
    /// Seconds of boost left; 0 while none holds.
    float _timer = 0;

protected:
    void Prepare() override;
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
    void OnDisable() override;

private:
    rs::Coroutine BoostCR();
    bool _boosted = false;
};

}  // namespace corvid::PowerupSystem
