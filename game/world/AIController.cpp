/*
 * Drives the registered enemies in one loop per fixed step. A step closes gaps in the list, files
 * the active enemies with a usable circle into the crowd, shoves overlapping ones apart, then
 * steers each enemy: away from the player when repelled, into its special, away from a close
 * neighbour, or toward the player. The list and each component's stored index must agree, which
 * Register, Unregister and CloseGaps keep up together. Steering changes velocities, while shoves
 * move bodies directly.
 */
#include "game/world/AIController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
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
                                                    .Field("shoveShare", &AIController::shoveShare)
                                                    .Field("shoveLimit", &AIController::shoveLimit)
                                                    .Method("SetPlayerRepel", &AIController::SetPlayerRepel);
// Room for the enemies of a crowded night before the list of the driven grows.
constexpr std::size_t kExpectedEnemies = 1024;
}  // namespace

// The reserves up front keep the step from allocating while the crowd stays within the expected
// size.
void AIController::Awake() {
    SharedInstance = this;
    aiComponents.clear();
    aiComponents.reserve(kExpectedEnemies);
    _filed.reserve(kExpectedEnemies);
    _shoves.reserve(kExpectedEnemies);
    _hasGaps = false;
}

void AIController::Start() { OP = ObjectPooler::SharedInstance; }

// Components may outlive the controller, so their indices go back to -1 and they can register with
// another one.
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
    // Found once here, so a circle added to the enemy later is not picked up.
    ai._registration.circle = ai.GetComponent<rs::CircleCollider2D>();
    aiComponents.push_back(&ai);
}

void AIController::ReserveCrowd(std::size_t enemies) {
    aiComponents.reserve(enemies);
    // Clearing the crowd during the loop would take away the neighbours that the remaining enemies
    // still have to look up.
    if (!_inLoop) _crowd.Clear(enemies);  // filed afresh at the start of every step
}

void AIController::Unregister(AIComponent& ai) {
    const std::int32_t i = ai._registration.index;
    // The slot must really hold this component before it is emptied; a stale index could otherwise
    // remove another enemy.
    if (i >= 0 && static_cast<std::size_t>(i) < aiComponents.size() &&
        aiComponents[static_cast<std::size_t>(i)] == &ai) {
        // The slot is emptied, not erased: erasing would shift later enemies under the running
        // loop and make their indices wrong.
        aiComponents[static_cast<std::size_t>(i)] = nullptr;
        _hasGaps = true;
    }
    ai._registration.index = -1;
}

// Packs the list in place, keeping its order: [A, none, C] becomes [A, C] and C's index goes from
// 2 to 1. The write position never passes the read position, so no unread entry is overwritten.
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
    // Straight above or below gives no side to face, so the enemy keeps its last one.
    if (direction.x == 0) return;
    const rs::Vec3 scale = t.localScale();
    const float x = direction.x < 0 ? -1.0f : 1.0f;
    // The depth scale is left alone: a flat zero would make the enemy's space impossible to map back.
    if (scale.x != x || scale.y != 1) t.SetLocalScale({x, 1, scale.z});
}

// Works out the circle in world space from the transform. On false the outputs are not to be used:
// the enemy has no circle, or physics does not have it in its world.
bool AIController::ColliderCircle(const AIComponent& ai, rs::Vec2& position, rs::Vec2& centre, float& radius) {
    const rs::CircleCollider2D* circle = ai._registration.circle.get();
    if (!circle || !circle->isInWorld()) return false;
    const rs::Transform::WorldPose pose = ai.transform().worldPose();
    position = pose.position.xy();
    // The signed scale mirrors the offset with the enemy: an offset of 0.2 at scale x -1 lands at
    // -0.2 before the rotation.
    centre = position + rs::Rotate({circle->offset.x * pose.scale.x, circle->offset.y * pose.scale.y}, pose.rotation);
    // A circle cannot be stretched, so the larger axis decides: radius 0.5 at scale (-2, 1) gives
    // 1.
    radius = circle->radius * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y));
    return true;
}

namespace {
/// 1 / the mass of the enemy's body as the physics world has it, or 0 for a body that is not moved by contacts.
float InverseMass(const AIComponent& ai, const rs::CircleCollider2D& circle, float radius) {
    const MoveComponent2D* move = ai.moveComponent.get();
    const rs::Rigidbody2D* rb = move ? move->Rb.get() : nullptr;
    if (!rb || !rb->isInWorld() || rb->bodyType != rs::RigidbodyType2D::Dynamic) return 0;
    // Without a set mass it comes from density times area: density 1 and radius 0.5 give about
    // 0.785, an inverse of about 1.27.
    const float mass = rb->mass > 0 ? rb->mass : circle.density * std::numbers::pi_v<float> * radius * radius;
    return mass > 0 ? 1 / mass : 0;
}
}  // namespace

// Rebuilds the crowd from current positions. Enemies that are inactive or have no circle in the
// world are left out, so they neither shove nor count as neighbours.
void AIController::FileCrowd() {
    const float dt = rs::Time::fixedDeltaTime();
    _crowd.Clear(aiComponents.size());
    _filed.clear();
    for (AIComponent* ai : aiComponents) {
        if (!ai || !ai->entity().activeInHierarchy()) continue;
        rs::Vec2 position, centre;
        float radius = 0;
        if (!ColliderCircle(*ai, position, centre, radius)) continue;
        // Only those tagged exactly "Enemy" are flocking fellows; champions and passive ones are shoved too.
        const MoveComponent2D* move = ai->moveComponent.get();
        // The heading is the distance the velocity covers in this step, zero when the mover's
        // entity is off. The key is a place in _filed, not in aiComponents: with the second of
        // three enemies inactive, the third gets key 1.
        const CrowdBody body{.fellow = ai->entity().CompareTag("Enemy"),
                             .inverseMass = InverseMass(*ai, *ai->_registration.circle, radius),
                             .heading = move && move->entity().activeSelf() ? move->vector() * dt : rs::Vec2{},
                             .key = static_cast<std::uint32_t>(_filed.size())};
        _crowd.Add(ai->entity(), position, centre, radius, body);
        _filed.push_back(ai);
    }
    _crowd.Build(flockDistance);
}

void AIController::SeparateCrowd() {
    // A share beyond 0-1 would throw bodies past each other or pull them together.
    _crowd.Separate({.share = std::clamp(shoveShare, 0.0f, 1.0f), .limit = std::max(shoveLimit, 0.0f)}, _shoves);
    // Keys lead back through _filed, so this must run before the crowd is filed again.
    for (const Shove& s : _shoves) {
        MoveComponent2D* move = _filed[s.key]->moveComponent.get();
        if (rs::Rigidbody2D* rb = move ? move->Rb.get() : nullptr) rb->MoveBy(s.by);
    }
}

rs::Entity* AIController::GetClosestAI(const AIComponent& ai) {
    // Outside the loop the stored crowd may be out of date, so it is filed afresh; inside the loop
    // the step's own filing is reused to spare the cost per enemy.
    if (!_inLoop) FileCrowd();
    return Neighbour(ai, ai.transform().position().xy());
}

rs::Entity* AIController::Neighbour(const AIComponent& ai, rs::Vec2 position) {
    rs::Entity* closest = _crowd.Closest(position, &ai.entity());
    if (closest && !closest->activeInHierarchy()) {
        // Sent back to the pool since the step began (a special attack's doing): look at the crowd anew.
        FileCrowd();
        closest = _crowd.Closest(position, &ai.entity());
    }
    return closest;
}

// Caps only the speed along the wanted direction and never brakes. With a maximum of 1, speed 0.9,
// acceleration 10 and a step of 0.02 s, it adds 0.2 and reaches 1.1; the next step adds nothing.
// Sideways speed is not counted.
void AIController::Accelerate(const AIComponent& ai, MoveComponent2D& move, rs::Vec2 wanted, float dt) {
    const rs::Vec2 u = wanted.Normalized();
    const rs::Vec2 v = move.vector();
    if (rs::Vec2::Dot(v, u) < ai.maxMoveSpeed) move.SetVector(v + u * (ai.acceleration * dt));
}

void AIController::FixedUpdate() {
    // Closed only here, before the loop, since moving entries during it would make it skip
    // enemies.
    if (_hasGaps) CloseGaps();
    FileCrowd();
    // Runs before the player check, so the crowd is still kept apart when there is no player to
    // follow.
    SeparateCrowd();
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
    // From here until the loop ends, GetClosestAI reuses this step's crowd and ReserveCrowd leaves
    // it alone.
    _inLoop = true;
    // By index: a special attack may bring new enemies, which register later, before their first update.
    for (std::size_t i = 0; i < aiComponents.size(); ++i) {
        AIComponent* ai = aiComponents[i];
        // An entry can turn empty in mid-loop when a special destroys an enemy. Frozen enemies are
        // skipped whole, so their special timer stands still too.
        if (!ai || ai->frozen || !ai->entity().activeInHierarchy()) continue;
        MoveComponent2D* move = ai->moveComponent.get();
        if (!move) continue;
        const rs::Vec2 position = ai->transform().position().xy();
        const rs::Vec2 d = target - position;

        // Repelled enemies flee without turning, using specials or running down their timers.
        if (playerRepel) {
            Accelerate(*ai, *move, -d, dt);
            continue;
        }
        // A running timer holds the enemy in special mode even after the player leaves the range:
        // a cooldown of 2 s at 0.02 s per step lasts about 100 steps. It gets no acceleration
        // meanwhile but keeps its velocity. A range of -1 never matches, as a squared length is
        // not negative.
        if (d.SqrLength() < ai->specialRangeSqr || ai->specialTimer > 0) {
            if (!ai->dontFaceDuringSpecial) AILookTowards(*ai, d);
            if (ai->specialTimer <= 0) {
                // Adding instead of assigning carries the overshoot on: a timer at -0.01 with a
                // cooldown of 2 becomes 1.99, so repeated uses keep their average pace.
                ai->specialTimer += ai->specialCooldown;
                if (ai->specialSO) ai->specialSO->Use(*ai, *player);
                if (!ai->dontLookAtPlayer) AILookTowards(*ai, d);
            }
            ai->specialTimer -= dt;
            continue;
        }
        if (!ai->dontLookAtPlayer) AILookTowards(*ai, d);
        // The look-up changes nothing, so an enemy that ignores the flock is spared it.
        const rs::Entity* closest = ai->ignoreFlock ? nullptr : Neighbour(*ai, position);
        // A neighbour replaces the player as the guide for this step; the two are not blended. At
        // (2, 0) with a neighbour at (1, 0) the enemy is pushed along (1, 0), wherever the player
        // is.
        Accelerate(*ai, *move, closest ? position - closest->transform().position().xy() : d, dt);
    }
    _inLoop = false;
}

}  // namespace corvid
