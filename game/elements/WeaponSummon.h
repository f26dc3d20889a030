#pragma once
// A summon that hurts by touch: an enemy it runs into loses the smallest whole number not below
// baseDamageMultiplier × SummonDamage's Modify of the gun's current damage (5.3 takes 6).
#include "game/elements/Summon.h"

namespace corvid {

class WeaponSummon : public Summon {
public:
    float baseDamageMultiplier = 1;

    /// The hit points an enemy loses on contact now.
    int ContactDamage() const;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void Touch(rs::Entity* other);
};

}  // namespace corvid
