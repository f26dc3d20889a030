#pragma once
// Contact weapons that move on their own: OrbitalWeapon circles the player (its Orbital turns at
// baseRotationSpeed raised by SummonAttackSpeed), SeekerWeapon chases enemies (its SeekEnemy accelerates at
// baseAcceleration raised by SummonAttackSpeed). Both follow every change of that stat.
#include "engine/core/Ref.h"
#include "game/elements/WeaponSummon.h"

namespace corvid {

class Orbital;
class SeekEnemy;
namespace Player {
class StatMod;
}

class OrbitalWeapon : public WeaponSummon {
public:
    rs::Ref<Orbital> orbital;
    /// Degrees per second before SummonAttackSpeed.
    float baseRotationSpeed = 120;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnSpeedChanged(const Player::StatMod& stat);
    Player::StatMod* _listening = nullptr;
};

class SeekerWeapon : public WeaponSummon {
public:
    rs::Ref<SeekEnemy> seeker;
    /// Units per second squared before SummonAttackSpeed.
    float baseAcceleration = 20;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnSpeedChanged(const Player::StatMod& stat);
    Player::StatMod* _listening = nullptr;
};

}  // namespace corvid
