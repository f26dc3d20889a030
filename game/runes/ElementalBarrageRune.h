#pragma once
// A rune that rewards elemental play: every inflictsToActivate burns or freezes inflicted (anywhere), the player's
// fire rate rises by 2 × bonusStatMulti for secondsPerLevel × level seconds; then, for `cooldown` seconds, no
// infliction counts. Inflictions during the bonus do not count either.
#include "engine/core/Coroutine.h"
#include "game/core/NotificationArg.h"
#include "game/progression/Rune.h"

namespace corvid::RuneSystem {

class ElementalBarrageRune : public Rune {
public:
    /// Fire-rate bonus, added twice while the barrage lasts (0.25 = +50 % in all).
    float bonusStatMulti = 0;
    /// Seconds of scaled time the barrage lasts per level.
    float secondsPerLevel = 0;
    /// Seconds of scaled time after a barrage before inflictions count again.
    float cooldown = 0;
    /// Inflictions that start a barrage.
    int inflictsToActivate = 10;

    int inflictCounter = 0;
    bool disableInflictGain = false;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnInflict(const NotificationArg& sender, const NotificationArg& e);
    rs::Coroutine BonusCR();
    rs::Coroutine CooldownCR();
    void SetBonus(bool on);
    bool _listening = false;
    bool _bonusOn = false;
};

}  // namespace corvid::RuneSystem
