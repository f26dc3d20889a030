#pragma once
// A behaviour that attacks on its own every `shotsPerAttack` shots of the player's gun (a gun with two muzzles
// counts two per trigger pull), and plays its sound after each attack. Attached to the player by a powerup.
#include "engine/core/Ref.h"
#include "game/core/EventTrigger.h"

namespace corvid {
class Gun;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::PowerupSystem {

class AttackOnShoot : public Core::EventTrigger<> {
public:
    /// Played after each attack; may be none.
    Audio::SoundEffectSO* soundFX = nullptr;
    /// Shots of the gun per attack.
    int shotsPerAttack = 1;
    /// Shots counted since the last attack.
    int _counter = 0;
    /// The player's gun, taken before the first update.
    rs::Ref<Gun> myGun;

protected:
    /// The attack itself.
    virtual void Attack() = 0;
    /// Set-up of the kind, before the first update.
    virtual void Init() {}

    void Start() override;
    void Prepare() override;
    /// The gun's shot.
    rs::Event<>* TriggerEvent() override;
    void Trigger() override;
};

}  // namespace corvid::PowerupSystem
