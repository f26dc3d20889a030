/*
 * Keeps the list of movers and advances it once per fixed step. A mover's registration holds its
 * own index, so leaving the list needs no search; it only nulls the slot. The next FixedUpdate
 * closes such gaps before it moves anything, then each active mover gets drag, a new body position
 * and, if asked for, a facing.
 */
#include "game/shared/MoveSystem2D.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"

namespace corvid {
namespace {
const rs::Reflect<MoveSystem2D> kMoveSystem2D = rs::Reflect<MoveSystem2D>("MoveSystem2D");
}  // namespace

void MoveSystem2D::Register(MoveComponent2D& m) {
    m._registration.index = static_cast<std::int32_t>(moveComponents.size());
    moveComponents.push_back(&m);
}

void MoveSystem2D::Unregister(MoveComponent2D& m) {
    const std::int32_t i = m._registration.index;
    // The slot must still hold m; a mover that never registered, or whose place Awake forgot, has
    // index -1 and touches nothing.
    if (i >= 0 && static_cast<std::size_t>(i) < moveComponents.size() &&
        moveComponents[static_cast<std::size_t>(i)] == &m) {
        // Erasing here would shift the later movers and make their stored indices wrong.
        moveComponents[static_cast<std::size_t>(i)] = nullptr;
        _hasGaps = true;
    }
    m._registration.index = -1;
}

void MoveSystem2D::Awake() {
    // Components of an earlier scene are gone; forget their places too.
    for (MoveComponent2D* m : moveComponents) {
        if (m) m->_registration.index = -1;
    }
    moveComponents.clear();
    // A battle's movers (enemies, bullets, drops) without growing the list while it is fought.
    moveComponents.reserve(kReservedMovers);
    _hasGaps = false;
}

void MoveSystem2D::Start() { OP = ObjectPooler::SharedInstance; }

void MoveSystem2D::FixedUpdate() {
    if (_hasGaps) {
        // Close the gaps left by destroyed components, keeping the order.
        std::size_t out = 0;
        for (MoveComponent2D* m : moveComponents) {
            if (!m) continue;
            m->_registration.index = static_cast<std::int32_t>(out);
            moveComponents[out++] = m;
        }
        moveComponents.resize(out);
        _hasGaps = false;
    }
    const float dt = rs::Time::fixedDeltaTime();
    for (MoveComponent2D* m : moveComponents) {
        if (!m || !m->entity().activeSelf()) continue;
        const rs::Vec2 v = m->vector();
        float speed = v.Length();
        // With drag 2 and a step of 0.02 s the factor is exp(-0.04), about 0.96, so speed 10
        // becomes about 9.6; drag 0 changes nothing.
        speed = std::max(0.0f, speed * std::exp(-m->drag * dt));
        m->SetVector(v.Normalized() * speed);
        const rs::Vec2 moved = m->vector();

        if (rs::Rigidbody2D* rb = m->Rb.get()) {
            rb->MovePosition(rb->position() + moved * dt);
        } else if (!m->_registration.warnedNoBody) {
            m->_registration.warnedNoBody = true;
            rs::Log::Warning("MoveComponent2D on \"" + m->entity().Path() +
                             "\" has no rigid body (Rb); it is not moved.");
        }
        if (m->rotateTowardsMove) {
            rs::Transform& t = m->transform();
            t.SetRotation(std::atan2(moved.y, moved.x) * rs::kRadToDeg);
            // Motion along (-1, 0) gives 180 degrees, which alone would show the entity upside
            // down; the mirrored y scale rights it.
            t.SetLocalScale(moved.x < 0 ? rs::Vec3{1, -1, 1} : rs::Vec3{1, 1, 1});
        }
    }
}

}  // namespace corvid
