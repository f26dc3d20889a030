#pragma once
// A summon that is its own projectile: it flies (usually seeking an enemy) and spends itself on the first
// enemy it touches, dealing the smallest whole number not below SummonDamage's Modify of baseDamage. A frame
// after each activation it leaves its parent and flies on its own.
#include "engine/core/Coroutine.h"
#include "game/elements/Summon.h"

namespace corvid {

class ProjectileSummon : public Summon {
public:
    int baseDamage = 1;

protected:
    void Init() override;
    void OnEnable() override;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void Touch(rs::Entity* other);
    rs::Coroutine DetachCR();
};

}  // namespace corvid
