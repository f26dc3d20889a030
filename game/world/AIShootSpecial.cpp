/*
 * Fires a single pooled projectile at where the target stands at that moment. Use does it all in
 * one call, without a routine: it picks a pool, takes a projectile, works out the direction, then
 * places, activates, launches and optionally turns it. Without a pool or a free projectile it
 * returns early, so no sound plays either.
 */
#include "game/world/AIShootSpecial.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Projectile.h"
#include "game/world/AIComponent.h"
#include "game/world/AIController.h"

namespace corvid::AISpecials {
namespace {
const rs::Reflect<AIShootSpecial> kAIShootSpecial = rs::Reflect<AIShootSpecial>("AIShootSpecial")
                                                        .Base<AISpecial>()
                                                        .Field("projectileOPTag", &AIShootSpecial::projectileOPTag)
                                                        .Field("projectileSpeed", &AIShootSpecial::projectileSpeed)
                                                        .Field("rotateProjectile", &AIShootSpecial::rotateProjectile)
                                                        .Field("soundFX", &AIShootSpecial::soundFX);
}  // namespace

void AIShootSpecial::Use(AIComponent& ai, rs::Entity& target) {
    const AIController* controller = AIController::SharedInstance;
    // The controller's pool comes first; the shared one serves when there is no controller or it
    // holds no pool yet.
    ObjectPooler* pool = controller && controller->OP ? controller->OP : ObjectPooler::SharedInstance;
    if (!pool) return;
    rs::Entity* projectile = pool->GetPooledObject(projectileOPTag);
    if (!projectile) return;
    const rs::Entity* point = ai.specialPoint.get();
    const rs::Vec3 from = point ? point->transform().position() : ai.transform().position();
    const rs::Vec3 to = target.transform().position();
    const rs::Vec3 delta = to - from;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // The length counts z, while the direction keeps x and y. At equal depth a delta of (3, 4, 0)
    // gives (0.6, 0.8), so speed 5 makes the velocity (3, 4). A target on the muzzle gives a zero
    // direction instead of a division by zero.
    const rs::Vec2 direction = length > 1e-5f ? rs::Vec2{delta.x / length, delta.y / length} : rs::Vec2{};

    // Placed before it comes alive, so that its body enters the world at the muzzle.
    projectile->transform().SetPosition(from);
    projectile->SetActive(true);
    if (auto* move = projectile->GetComponent<MoveComponent2D>()) move->SetVector(direction * projectileSpeed);
    if (rotateProjectile) {
        // Degrees counter-clockwise from +x: straight up, (0, 1), gives 90.
        const float degrees = std::atan2(direction.y, direction.x) * rs::kRadToDeg;
        if (auto* p = projectile->GetComponent<Projectile>()) {
            p->SetAngle(degrees);
        } else {
            projectile->transform().SetRotation(degrees);
        }
    }
    if (soundFX) soundFX->Play();
}

}  // namespace corvid::AISpecials
