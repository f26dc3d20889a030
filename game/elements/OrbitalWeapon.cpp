/*
 * Keeps an orbiting weapon's turning rate and a chasing weapon's acceleration in step with the
 * owner's SummonAttackSpeed. Init sets the speed once and then subscribes SetSpeed to the stat's
 * ChangedEvent, so the first value and later ones go the same way into the Orbital or SeekEnemy.
 * Both overrides start from the base field rather than the component's current value, so repeated
 * changes do not pile up on each other.
 */
#include "game/elements/OrbitalWeapon.h"

#include "engine/data/Reflect.h"
#include "game/elements/Orbital.h"
#include "game/elements/SeekEnemy.h"
#include "game/player/PlayerController.h"
#include "game/shared/StatMod.h"

namespace corvid {
namespace {
const rs::Reflect<OrbitalWeapon> kOrbitalWeapon = rs::Reflect<OrbitalWeapon>("OrbitalWeapon")
                                                      .Base<WeaponSummon>()
                                                      .Field("orbital", &OrbitalWeapon::orbital)
                                                      .Field("baseRotationSpeed", &OrbitalWeapon::baseRotationSpeed);
const rs::Reflect<SeekerWeapon> kSeekerWeapon = rs::Reflect<SeekerWeapon>("SeekerWeapon")
                                                    .Base<WeaponSummon>()
                                                    .Field("seeker", &SeekerWeapon::seeker)
                                                    .Field("baseAcceleration", &SeekerWeapon::baseAcceleration);
}  // namespace

void SummonSpeedWeapon::Init() {
    // Without an owner this is the neutral modifier and _listening is null, so the speed is set
    // once and stays.
    SetSpeed(summonAtkSpdMod());
    _listening = summonAtkSpdModMutable();
    if (_listening) _listening->ChangedEvent.AddListener(this, &SummonSpeedWeapon::SetSpeed);
}

// A summon that left the player's tree may outlive the player when the scene goes: the stats go with it.
void SummonSpeedWeapon::OnDestroy() {
    // _listening points into the player's own stats, so it is used only while the player reference
    // still resolves.
    if (_listening && player) _listening->ChangedEvent.RemoveListener(this, &SummonSpeedWeapon::SetSpeed);
    _listening = nullptr;
}

void OrbitalWeapon::SetSpeed(const Player::StatMod& stat) {
    if (Orbital* o = orbital.get()) o->rotationSpeed = stat.Modify(baseRotationSpeed);
}

void SeekerWeapon::SetSpeed(const Player::StatMod& stat) {
    if (SeekEnemy* s = seeker.get()) s->acceleration = stat.Modify(baseAcceleration);
}

}  // namespace corvid
