#pragma once
// A storm that follows the player: every `cooldown` seconds, `thundersPerWave` strikes of `baseDamage`, each on
// an enemy chosen at random among those within `rangeX` and `rangeY` of `player`. The time is spent whether or
// not an enemy is near.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace corvid::PowerupSystem {

class ThunderGenerator;

class ThunderOverTime : public rs::Component {
public:
    int baseDamage = 5;
    float cooldown = 3;
    int thundersPerWave = 1;
    float rangeX = 9;
    float rangeY = 6;
    /// The centre of the range; when the template leaves it unset, the player found above this behaviour.
    rs::Ref<rs::Entity> player;
    ThunderGenerator* TGen = nullptr;
    float _timer = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystem
