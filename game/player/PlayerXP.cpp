/*
 * Collects experience and turns it into levels. GainXP compares the running total with a cost
 * derived from the current level, then tells listeners through the events.
 */
#include "game/player/PlayerXP.h"

#include "engine/data/Reflect.h"

namespace corvid::Player {
namespace {
const rs::Reflect<PlayerXP> kPlayerXP = rs::Reflect<PlayerXP>("PlayerXP")
                                            .Field("OnXPChanged", &PlayerXP::OnXPChanged)
                                            .Field("OnXPToLevelChanged", &PlayerXP::OnXPToLevelChanged)
                                            .Field("OnLevelChanged", &PlayerXP::OnLevelChanged)
                                            .Method("GainXP", &PlayerXP::GainXP);
}  // namespace

// Sample costs: level 2 takes 15, 19 takes 185, 20 takes 312, 21 only 267 and 40 takes 632.
std::int32_t PlayerXP::XPToReach(std::int32_t n) {
    // Level 20 is a wall: it costs more than level 21.
    if (n <= 19) return 10 * n - 5;
    if (n == 20) return 16 * n - 8;
    if (n <= 39) return 13 * n - 6;
    return 16 * n - 8;
}

void PlayerXP::Awake() {
    xp = 0;
    _level = 1;
    OnXPToLevelChanged.Invoke(xpToLevel());
}

void PlayerXP::GainXP(int amount) {
    xp += amount;
    // Strictly greater: at level 1, 15 points change nothing, while 16 give level 2 with 1 left
    // over.
    if (xp > xpToLevel()) {
        // Must come before the increment, because xpToLevel() depends on _level.
        xp -= xpToLevel();
        ++_level;
        OnLevelChanged.Invoke(_level);
        OnXPToLevelChanged.Invoke(xpToLevel());
    }
    OnXPChanged.Invoke(xp);
}

}  // namespace corvid::Player
