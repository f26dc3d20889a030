#pragma once
// Contact weapons that move on their own: OrbitalWeapon circles the player (its Orbital turns at
// baseRotationSpeed raised by SummonAttackSpeed), SeekerWeapon chases enemies (its SeekEnemy accelerates at
// baseAcceleration raised by SummonAttackSpeed). Both follow every change of that stat.
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/elements/WeaponSummon.h"

namespace corvid {

class Orbital;
class SeekEnemy;
namespace Player {
class StatMod;
}

struct SummonSpeedWeaponRunTime {
protected:
    Player::StatMod* _listening = nullptr;
};

/// What both share: from Init until destroyed, every change of SummonAttackSpeed reaches SetSpeed.
class SummonSpeedWeapon : public WeaponSummon, public rs::RuntimeState<SummonSpeedWeaponRunTime> {
protected:
    void Init() override;
    void OnDestroy() override;
    /// Sets the weapon's own speed from the stat.
    virtual void SetSpeed(const Player::StatMod& stat) = 0;
};

class OrbitalWeapon : public SummonSpeedWeapon {
public:
    rs::Ref<Orbital> orbital;
    /// Degrees per second before SummonAttackSpeed.
    float baseRotationSpeed = 120;

protected:
    void SetSpeed(const Player::StatMod& stat) override;
};

class SeekerWeapon : public SummonSpeedWeapon {
public:
    rs::Ref<SeekEnemy> seeker;
    /// Units per second squared before SummonAttackSpeed.
    float baseAcceleration = 20;

protected:
    void SetSpeed(const Player::StatMod& stat) override;
};

}  // namespace corvid
