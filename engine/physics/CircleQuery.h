#pragma once
// Physics internals: one circle look-up of the world. It tests shapes Box2D's way and collects their colliders,
// each once, until the results are full. Box2D's tree feeds it through ReportFixture.
#include <box2d/box2d.h>

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"

namespace rs {

class CircleQuery final : public b2QueryCallback {
public:
    /// `stamps` is the world's counter of look-ups: each look-up takes a new stamp to mark the colliders met.
    CircleQuery(std::uint32_t& stamps, Vec2 center, float radius, std::span<Collider2D*> results,
                std::uint32_t layerMask, bool includeTriggers);

    bool ReportFixture(b2Fixture* f) override;

    /// Records the collider; false once the results are full.
    bool Add(Collider2D* c) {
        if (c->_state.queryStamp == _stamp) return true;  // met through another of its shapes
        if (((_mask >> physics::LayerOf(*c)) & 1u) == 0) return true;
        c->_state.queryStamp = _stamp;
        _out[static_cast<std::size_t>(_count++)] = c;
        return static_cast<std::size_t>(_count) < _out.size();
    }
    // The answer Box2D's own overlap test comes to for two circles (`centre` in world space), step by step
    // and with the same rounding, so crowds flock exactly as before, without its general distance search:
    // most of the shapes a crowd's neighbour look-ups meet are circles.
    bool CirclesOverlap(b2Vec2 centre, float radius) const {
        float distance = b2Distance(_circle.m_p, centre);
        distance = distance < b2_epsilon ? 0.0f : b2Max(0.0f, distance - _circle.m_radius - radius);
        return distance < 10.0f * b2_epsilon;
    }

    /// Colliders written so far.
    int count() const { return _count; }

private:
    b2CircleShape _circle;
    std::span<Collider2D*> _out;
    std::uint32_t _mask;
    std::uint32_t _stamp = 0;
    bool _triggers;
    int _count = 0;
};

}  // namespace rs
