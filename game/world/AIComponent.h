#pragma once
// How one enemy moves and which special attack it has. The battle's AIController drives every enemy in one loop
// each fixed step; the component itself only registers with it and resets its special timer on activation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class Animator;
class CircleCollider2D;
}  // namespace rs

namespace corvid {

class MoveComponent2D;

namespace AISpecials {
class AISpecial;
}

class AIComponent : public rs::Component {
public:
    /// The enemy's velocity; the controller only changes this vector (template-set).
    rs::Ref<MoveComponent2D> moveComponent;
    /// No acceleration once the velocity along the wanted direction reaches this, world units per second.
    float maxMoveSpeed = 1;
    /// World units per second squared.
    float acceleration = 1;
    /// While true the controller skips the enemy (freezing sets and clears it).
    bool frozen = false;
    /// The enemy never steers away from other enemies.
    bool ignoreFlock = false;
    /// Facing is a rotation toward the player instead of a left/right flip.
    bool rotateTowardsPlayer = false;
    /// The enemy does not turn to face the player while chasing or right after using its special.
    bool dontLookAtPlayer = false;
    /// Receives the special attacks' "Windup" and "Special" triggers; may be none.
    rs::Ref<rs::Animator> animator;
    /// The special attack, shared by every enemy of the kind; may be none.
    AISpecials::AISpecial* specialSO = nullptr;
    /// Special range squared, world units squared; -1: never in range.
    float specialRangeSqr = -1;
    /// Seconds added to the special timer at each use.
    float specialCooldown = 0;
    /// Seconds until the special may be used again (run-time; 0 on every activation).
    float specialTimer = 0;
    /// Where shot projectiles start (a child); none: the enemy's own position.
    rs::Ref<rs::Entity> specialPoint;
    /// The enemy does not turn to face the player while in special mode.
    bool dontFaceDuringSpecial = false;

    /// Whether the controller has this component in its list.
    bool isRegistered() const { return _registration.index >= 0; }

protected:
    /// Registers with the battle's AIController (once in the component's life).
    void Start() override;
    /// Every activation (also from the pool) makes the special ready at once and starts the enemy outside the
    /// despawn range until it is first seen inside.
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class AIController;
    friend class DespawnRange;
    /// Place in the controller's list; a copy is not registered.
    struct Registration {
        std::int32_t index = -1;
        bool warnedNoMover = false;
        /// The collider its fellows see (the first circle on its own entity), found when it registers.
        rs::Ref<rs::CircleCollider2D> circle;
        /// Within the despawn range's circle since it was last activated (leaving it then sends it back).
        bool insideDespawnRange = false;
    };
    rs::RuntimeState<Registration> _registration;
};

}  // namespace corvid
