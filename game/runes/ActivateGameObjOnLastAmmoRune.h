#pragma once
// A rune that makes the last bullet of a magazine count: when the magazine runs dry, after a short wait, the
// harmful entity inside the rune's template (a blast around the player) is switched on with a share of the gun's
// damage that grows with the level.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/progression/Rune.h"

namespace corvid {
class Ammo;
class Harmful;
namespace Audio {
struct SoundEffectSO;
}
}  // namespace corvid

namespace corvid::RuneSystem {

class ActivateGameObjOnLastAmmoRune : public Rune {
public:
    /// Share of the gun's damage per level (1 = 100 %).
    float percentBulletDamagePerLevel = 0;
    /// The blast, on an entity inside the template; its entity is activated.
    rs::Ref<Harmful> harm;
    /// Seconds of scaled time between the empty magazine and the blast.
    float delayAfterLastAmmo = 0;
    Audio::SoundEffectSO* soundFX = nullptr;
    /// The player's magazine, listened to from Init.
    rs::Ref<Ammo> ammo;

protected:
    void Init() override;
    void OnDestroy() override;

private:
    void OnAmmoChanged(int amount);
    rs::Coroutine BlastCR();
};

}  // namespace corvid::RuneSystem
