#pragma once
// A bullet that strikes an enemy with at most `autoKillPercent` of its hit points left finishes it off.
#include "game/core/NotificationTrigger.h"

namespace corvid {

class AutoKillBelowHP : public Core::NotificationTrigger {
public:
    /// Fraction of the maximum hit points, 0..1.
    float autoKillPercent = 0.15f;

protected:
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid
