/*
 * Each fixed step measures the controller's active enemies against the circle and keeps the last
 * answer in each enemy's own registration. Only a change from inside to outside calls Leave, where
 * the tag rule decides whether the entity is deactivated.
 */
#include "game/world/DespawnRange.h"

#include <cfloat>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"

namespace corvid {
namespace {
const rs::Reflect<DespawnRange> kDespawnRange =
    rs::Reflect<DespawnRange>("DespawnRange").Field("radius", &DespawnRange::radius);
}  // namespace

bool DespawnRange::Despawns(const rs::Entity& entity) {
    return entity.TagContains("Enemy") && !entity.TagContains("Champion") && !entity.TagContains("Passive");
}

void DespawnRange::FixedUpdate() {
    AIController* controller = AIController::SharedInstance;
    if (radius <= 0 || !controller) return;
    const rs::Vec2 here = transform().position().xy();
    for (AIComponent* ai : controller->aiComponents) {
        if (!ai || !ai->entity().activeInHierarchy()) continue;
        rs::Vec2 position, centre;
        float r = 0;
        if (!AIController::ColliderCircle(*ai, position, centre, r)) continue;
        // Touching, as the physics world counts two circles touching (within its tolerance).
        const bool touching = rs::Vec2::Distance(here, centre) - radius - r < 10.0f * FLT_EPSILON;
        // With a radius of 10 and a collider radius of 0.5, an enemy counts as inside up to a
        // centre distance of about 10.5.
        if (touching) {
            ai->_registration.insideDespawnRange = true;
        } else if (ai->_registration.insideDespawnRange) {
            // Cleared before Leave, so one crossing counts once, even for a champion that stays
            // active.
            ai->_registration.insideDespawnRange = false;
            Leave(ai->entity());
        }
    }
}

void DespawnRange::Leave(rs::Entity& other) {
    if (other.activeInHierarchy() && Despawns(other)) other.SetActive(false);
}

}  // namespace corvid
