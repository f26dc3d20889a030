#pragma once
// Every bullet that strikes an enemy deals `damage` more, as a separate hit beside the bullet's own.
#include "game/core/NotificationTrigger.h"

namespace corvid {

class FlatDamageUp : public Core::NotificationTrigger {
public:
    int damage = 1;

protected:
    std::string_view Notification() const override;
    void Trigger(const NotificationArg& sender, const NotificationArg& e) override;
};

}  // namespace corvid
