#pragma once
// While the holy shield is up, waves of thunder fall around the player: every `cooldown` seconds of shielded
// time, `thundersPerWave` strikes of `baseDamage` on random enemies within `range` of the player.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace corvid::Player {
class PreventDamage;
}

namespace corvid::PowerupSystem {

class ThunderGenerator;

class ThunderDuringHolyShield : public rs::Component {
public:
    int baseDamage = 5;
    float cooldown = 2;
    int thundersPerWave = 2;
    rs::Vec2 range{8, 5};
    ThunderGenerator* TGen = nullptr;
    rs::Ref<rs::Entity> playerTransform;
    rs::Ref<Player::PreventDamage> holyShield;
    float _timer = 0;

protected:
    void Start() override;

private:
    void Update() override;
};

}  // namespace corvid::PowerupSystem
