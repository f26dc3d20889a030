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

void OrbitalWeapon::Init() {
    OnSpeedChanged(summonAtkSpdMod());
    _listening = summonAtkSpdModMutable();
    if (_listening) _listening->ChangedEvent.AddListener(this, &OrbitalWeapon::OnSpeedChanged);
}

// A summon that left the player's tree may outlive the player when the scene goes: the stats go with it.
void OrbitalWeapon::OnDestroy() {
    if (_listening && player) _listening->ChangedEvent.RemoveListener(this, &OrbitalWeapon::OnSpeedChanged);
    _listening = nullptr;
}

void OrbitalWeapon::OnSpeedChanged(const Player::StatMod& stat) {
    if (Orbital* o = orbital.get()) o->rotationSpeed = stat.Modify(baseRotationSpeed);
}

void SeekerWeapon::Init() {
    OnSpeedChanged(summonAtkSpdMod());
    _listening = summonAtkSpdModMutable();
    if (_listening) _listening->ChangedEvent.AddListener(this, &SeekerWeapon::OnSpeedChanged);
}

void SeekerWeapon::OnDestroy() {
    if (_listening && player) _listening->ChangedEvent.RemoveListener(this, &SeekerWeapon::OnSpeedChanged);
    _listening = nullptr;
}

void SeekerWeapon::OnSpeedChanged(const Player::StatMod& stat) {
    if (SeekEnemy* s = seeker.get()) s->acceleration = stat.Modify(baseAcceleration);
}

}  // namespace corvid
