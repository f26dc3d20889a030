#pragma once
// A rune of the hunt: once killsToActivate enemies have died in the battle, every enemy death while the state is
// off makes the magazine bottomless for durationPerLevel × level seconds. The kill count is never reset.
#include "engine/core/Coroutine.h"
#include "game/core/NotificationArg.h"
#include "game/progression/Rune.h"

namespace corvid::RuneSystem {

class EtherealRune : public Rune {
public:
    /// Seconds of scaled time per level that ammunition is infinite.
    float durationPerLevel = 0;
    /// Enemy deaths before the first ethereal state.
    int killsToActivate = 10;

    int _counter = 0;
    bool _isActive = false;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnDeath(const NotificationArg& sender, const NotificationArg& e);
    rs::Coroutine EtherealCR();
    bool _listening = false;
    bool _flipped = false;
};

}  // namespace corvid::RuneSystem
