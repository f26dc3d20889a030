#pragma once
// A projectile that calls down a thunder strike on whatever it hits, with the projectile's damage, before it
// bounces, pierces or ends as any projectile does.
#include <cstdint>

#include "game/weapons/Projectile.h"

namespace corvid::PowerupSystem {
class ThunderGenerator;
}

namespace corvid {

class ElectroProjectile : public Projectile {
public:
    /// The battle's thunder generator, taken before the first update.
    PowerupSystem::ThunderGenerator* TGen = nullptr;

    /// The strike's damage is the floor of `value`; the projectile's own Harmful is untouched.
    void SetDamage(float value) override;
    std::int32_t damage() const { return _damage; }

protected:
    void Start() override;
    void OnContact(const rs::Collision2D& collision) override;

private:
    std::int32_t _damage = 0;
};

}  // namespace corvid
