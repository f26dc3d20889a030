#pragma once
// An area that makes what stands in it take more damage: while an entity whose tag contains hitTag and that has
// a Health touches the area, every change of its hit points, from any source, is multiplied by 1 + damageBoost.
// The damage-boost rune puts one inside the player's light and sets its boost; the hex-aura powerup attaches one
// around the player. The area's collider follows the
// scale of its entity (the light grows and shrinks on level-ups) and is remade when that changes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/core/NotificationArg.h"

class Health;

namespace corvid {

/// What the area keeps while it works; a copy starts with nothing in range.
struct DamageBoostInRangeRunTime {
protected:
    std::vector<rs::Ref<Health>> _targetsInRange;
    float _builtScale = -1;
};

class DamageBoostInRange : public rs::Component, public rs::RuntimeState<DamageBoostInRangeRunTime> {
public:
    /// Extra damage as a fraction (0.1 = +10 %).
    float damageBoost = 0;
    /// Only entities whose tag contains this are boosted.
    std::string hitTag = "Enemy";

    /// The Health of everything in range now.
    const std::vector<rs::Ref<Health>>& targetsInRange() const { return _targetsInRange; }

protected:
    void Awake() override;
    void OnTriggerEnter2D(rs::Collider2D& other) override;
    void OnTriggerExit2D(rs::Collider2D& other) override;
    void OnCollisionEnter2D(const rs::Collision2D& collision) override;
    void OnCollisionExit2D(const rs::Collision2D& collision) override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enter(rs::Entity* other);
    void Leave(rs::Entity* other);
    void LeaveAll();
    bool InRange(const Health* health) const;
    void OnTweak(const NotificationArg& sender, const NotificationArg& e);
};

}  // namespace corvid
