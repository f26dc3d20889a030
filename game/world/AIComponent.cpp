/*
 * Ties an enemy's life to the controller's list of driven enemies. Start checks the setup and
 * registers once, OnEnable resets the per-activation state, and OnDestroy takes the enemy off the
 * list. An enemy that is merely deactivated stays registered, since the controller passes over
 * inactive ones, so coming back from the pool needs no new registration.
 */
#include "game/world/AIComponent.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Animator.h"
#include "game/shared/MoveComponent2D.h"
#include "game/world/AIController.h"
#include "game/world/AISpecial.h"

namespace corvid {
namespace {
const rs::Reflect<AIComponent> kAIComponent = rs::Reflect<AIComponent>("AIComponent")
                                                  .Field("moveComponent", &AIComponent::moveComponent)
                                                  .Field("maxMoveSpeed", &AIComponent::maxMoveSpeed)
                                                  .Field("acceleration", &AIComponent::acceleration)
                                                  .Field("frozen", &AIComponent::frozen)
                                                  .Field("ignoreFlock", &AIComponent::ignoreFlock)
                                                  .Field("rotateTowardsPlayer", &AIComponent::rotateTowardsPlayer)
                                                  .Field("dontLookAtPlayer", &AIComponent::dontLookAtPlayer)
                                                  .Field("animator", &AIComponent::animator)
                                                  .Field("specialSO", &AIComponent::specialSO)
                                                  .Field("specialRangeSqr", &AIComponent::specialRangeSqr)
                                                  .Field("specialCooldown", &AIComponent::specialCooldown)
                                                  .Field("specialPoint", &AIComponent::specialPoint)
                                                  .Field("dontFaceDuringSpecial", &AIComponent::dontFaceDuringSpecial);
}  // namespace

void AIComponent::Start() {
    // Setup faults are logged but do not stop registration: without a special the cooldown still
    // runs, and without a mover the controller skips the enemy when steering.
    if (specialRangeSqr > 0 && !specialSO) {
        rs::Log::Error("AIComponent on \"" + entity().Path() +
                       "\": a special range (specialRangeSqr) is set but no special attack (specialSO).");
    }
    if (!moveComponent.get()) {
        rs::Log::Error("AIComponent on \"" + entity().Path() +
                       "\": no movement (moveComponent); the enemy cannot move.");
    }
    if (_registration.index >= 0) return;
    if (AIController* controller = AIController::SharedInstance) {
        controller->Register(*this);
    } else {
        rs::Log::Warning("AIComponent on \"" + entity().Path() +
                         "\": there is no AIController in the scene to drive it.");
    }
}

void AIComponent::OnEnable() {
    specialTimer = 0;
    // Cleared on each activation, or a reused enemy placed outside the range would count as having
    // just left it. The frozen flag is not reset here.
    _registration.insideDespawnRange = false;
}

// The controller holds a bare pointer to this component, which must be gone from its list before
// the component is. With no controller left there is nothing to undo.
void AIComponent::OnDestroy() {
    if (AIController* controller = AIController::SharedInstance) controller->Unregister(*this);
}

}  // namespace corvid
