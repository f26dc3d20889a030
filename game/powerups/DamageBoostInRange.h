#pragma once
// An area in which enemies take more from everything: while an entity whose tag contains `hitTag` touches it,
// every change of that entity's hit points passes through a modifier of × (1 + damageBoost). Works with a solid
// or a trigger collider on the same entity.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/NotificationArg.h"

class Health;

namespace corvid {

class DamageBoostInRange : public rs::Component {
public:
    /// 0.25: +25 %. The damage-boost rune sets it.
    float damageBoost = 0.25f;
    std::string hitTag = "Enemy";
    /// The Healths touching now, each observed once per contact.
    std::vector<rs::Ref<Health>> _targetsInRange;

protected:
    void OnDestroy() override;

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnCollisionExit2D(const rs::Collision2D& collision) override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void OnTriggerExit2D(rs::Collider2D& other) override;
    void Enter(rs::Entity* other);
    void Exit(rs::Entity* other);
    void OnTweakDamage(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid
