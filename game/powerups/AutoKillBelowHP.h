#pragma once
// A bullet that strikes an enemy with at most `autoKillPercent` of its hit points left finishes it off.
#include "engine/core/Component.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class AutoKillBelowHP : public rs::Component {
public:
    /// Fraction of the maximum hit points, 0..1.
    float autoKillPercent = 0.15f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnImpact(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid
