#pragma once
// A rune that helps the player while badly hurt: whenever the hit points change and are at most half the maximum
// (maximum integer-divided by 2), its stat changes are applied `level` times; when they rise above that again,
// they are taken back. Nothing happens before the first change of hit points.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/powerups/StatChange.h"
#include "game/progression/Rune.h"

class Health;

namespace corvid::RuneSystem {

/// A copy starts inactive and listening to nothing.
struct HPThresholdStatRuneRunTime {
    /// Whether the changes are in place.
    bool statsActive = false;
    /// The player's hit points, listened to from Init.
    rs::Ref<Health> playerHealth;
};

class HPThresholdStatRune : public Rune, public rs::RuntimeState<HPThresholdStatRuneRunTime> {
public:
    std::vector<StatChange> statChanges;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnHealthChange(int hp);
};

}  // namespace corvid::RuneSystem
