#pragma once
// A bullet that kills an enemy flies on through it: each predicted kill gives the bullet one more pierce, which
// the same contact then spends.
#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class PierceOnKill : public rs::Component {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnKill(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid
