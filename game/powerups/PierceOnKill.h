#pragma once
// A bullet that kills an enemy flies on through it: each predicted kill gives the bullet one more pierce, which
// the same contact then spends.
#include "game/core/NotificationTrigger.h"

namespace corvid {

class PierceOnKill : public Core::NotificationTrigger {
protected:
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid
