#include "game/world/AIController.h"

#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "game/world/AISpecial.h"

namespace corvid {
namespace {
const rs::Reflect<AIController> kAIController = rs::Reflect<AIController>("AIController")
                                                    .Field("playerRepel", &AIController::playerRepel)
                                                    .Field("followTransform", &AIController::followTransform)
                                                    .Field("flockDistance", &AIController::flockDistance)
                                                    .Method("SetPlayerRepel", &AIController::SetPlayerRepel);
}  // namespace

void AIController::Awake() {
    SharedInstance = this;
    aiComponents.clear();
    _hasGaps = false;
    _enemyLayers = 0;
}

void AIController::Start() { OP = ObjectPooler::SharedInstance; }

void AIController::OnDestroy() {
    for (AIComponent* ai : aiComponents) {
        if (ai) ai->_registration.index = -1;
    }
    aiComponents.clear();
    if (SharedInstance == this) SharedInstance = nullptr;
}

void AIController::Register(AIComponent& ai) {
    if (ai._registration.index >= 0) return;
    ai._registration.index = static_cast<std::int32_t>(aiComponents.size());
    aiComponents.push_back(&ai);
    if (const int layer = ai.entity().layer(); rs::CollisionMatrix::IsLayer(layer)) _enemyLayers |= 1u << layer;
}

void AIController::Unregister(AIComponent& ai) {
    const std::int32_t i = ai._registration.index;
    if (i >= 0 && static_cast<std::size_t>(i) < aiComponents.size() && aiComponents[static_cast<std::size_t>(i)] == &ai) {
        aiComponents[static_cast<std::size_t>(i)] = nullptr;
        _hasGaps = true;
    }
    ai._registration.index = -1;
}

void AIController::CloseGaps() {
    std::size_t out = 0;
    for (AIComponent* ai : aiComponents) {
        if (!ai) continue;
        ai->_registration.index = static_cast<std::int32_t>(out);
        aiComponents[out++] = ai;
    }
    aiComponents.resize(out);
    _hasGaps = false;
}

void AIController::AILookTowards(AIComponent& ai, rs::Vec2 direction) {
    rs::Transform& t = ai.transform();
    if (ai.rotateTowardsPlayer) {
        const float degrees = std::atan2(direction.y, direction.x) * rs::kRadToDeg;
        // Writing an unchanged transform would still make physics move the body there again.
        if (t.rotation() != degrees) t.SetRotation(degrees);
        return;
    }
    if (direction.x == 0) return;
    const rs::Vec3 scale = t.localScale();
    const float x = direction.x < 0 ? -1.0f : 1.0f;
    // The depth scale is left alone: a flat zero would make the enemy's space impossible to map back.
    if (scale.x != x || scale.y != 1) t.SetLocalScale({x, 1, scale.z});
}

rs::Entity* AIController::GetClosestAI(const AIComponent& ai) {
    rs::Physics2D* physics = rs::Physics2D::Current();
    if (!physics) return nullptr;
    const rs::Entity& self = ai.entity();
    const rs::Vec2 centre = self.transform().position().xy();
    // Every enemy looks in turn: the unordered look-up serves a crowd from one index of the world per step.
    // Only the enemies' own layers are searched: the drops, bullets and ranges around them are never "Enemy",
    // and would crowd the results.
    const int found = physics->OverlapCircleUnordered(centre, flockDistance, std::span<rs::Collider2D*>(_neighbours),
                                                      _enemyLayers);
    rs::Entity* closest = nullptr;
    float best = 0;
    for (int i = 0; i < found; ++i) {
        rs::Entity& other = _neighbours[static_cast<std::size_t>(i)]->entity();
        if (&other == &self || !other.CompareTag("Enemy")) continue;
        const float d = (other.transform().position().xy() - centre).SqrLength();
        if (!closest || d < best) {
            closest = &other;
            best = d;
        }
    }
    return closest;
}

void AIController::Accelerate(const AIComponent& ai, MoveComponent2D& move, rs::Vec2 wanted, float dt) {
    const rs::Vec2 u = wanted.Normalized();
    const rs::Vec2 v = move.vector();
    if (rs::Vec2::Dot(v, u) < ai.maxMoveSpeed) move.SetVector(v + u * (ai.acceleration * dt));
}

void AIController::FixedUpdate() {
    if (_hasGaps) CloseGaps();
    rs::Entity* player = followTransform.get();
    if (!player) {
        if (!_warnedNoPlayer) {
            _warnedNoPlayer = true;
            rs::Log::Error("AIController on \"" + entity().Path() + "\": no player to follow (followTransform).");
        }
        return;
    }
    const rs::Vec2 target = player->transform().position().xy();
    const float dt = rs::Time::fixedDeltaTime();
    // By index: a special attack may bring new enemies, which register later, before their first update.
    for (std::size_t i = 0; i < aiComponents.size(); ++i) {
        AIComponent* ai = aiComponents[i];
        if (!ai || ai->frozen || !ai->entity().activeInHierarchy()) continue;
        MoveComponent2D* move = ai->moveComponent.get();
        if (!move) continue;
        const rs::Vec2 position = ai->transform().position().xy();
        const rs::Vec2 d = target - position;

        if (playerRepel) {
            Accelerate(*ai, *move, -d, dt);
            continue;
        }
        if (d.SqrLength() < ai->specialRangeSqr || ai->specialTimer > 0) {
            if (!ai->dontFaceDuringSpecial) AILookTowards(*ai, d);
            if (ai->specialTimer <= 0) {
                ai->specialTimer += ai->specialCooldown;
                if (ai->specialSO) ai->specialSO->Use(*ai, *player);
                if (!ai->dontLookAtPlayer) AILookTowards(*ai, d);
            }
            ai->specialTimer -= dt;
            continue;
        }
        if (!ai->dontLookAtPlayer) AILookTowards(*ai, d);
        const rs::Entity* closest = GetClosestAI(*ai);
        const rs::Vec2 wanted =
            (closest && !ai->ignoreFlock) ? position - closest->transform().position().xy() : d;
        Accelerate(*ai, *move, wanted, dt);
    }
}

}  // namespace corvid
