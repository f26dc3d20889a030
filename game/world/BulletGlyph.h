#pragma once
// A glyph a rune draws on the ground: `timeToActivate` seconds after it appears it pushes enemies back for the
// last tenth of a second (its knockback child), then bursts into a ring of `numOfBullets` half-size bullets of
// the player's gun, starting at a random angle, each with a tenth of the gun's push and the damage raised by
// SummonDamage; then it goes back to the pool. Every activation starts it again.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/world/Spawn.h"

namespace corvid {

class ProjectileFactory;
namespace Audio {
struct SoundEffectSO;
}

class BulletGlyph : public Spawn {
public:
    float timeToActivate = 1.5f;
    int numOfBullets = 8;
    float baseDamageMultiplier = 1;
    /// Switched on for the last 0.1 seconds.
    rs::Ref<rs::Entity> knockbackObject;
    Audio::SoundEffectSO* soundFX = nullptr;
    ProjectileFactory* PF = nullptr;

    /// SummonDamage's Modify of baseDamageMultiplier (the base itself without a player).
    float damageMultiplier() const;
    /// Fires the ring now.
    void ShootBullets();

protected:
    void Start() override;
    void OnEnable() override;

private:
    rs::Coroutine ActivateCR();
};

}  // namespace corvid
