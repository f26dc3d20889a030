#pragma once
// Every bullet that strikes an enemy deals `damage` more, as a separate hit beside the bullet's own.
#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class FlatDamageUp : public rs::Component {
public:
    int damage = 1;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnImpact(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid
