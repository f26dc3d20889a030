#include "engine/physics/CircleQuery.h"

namespace rs {

CircleQuery::CircleQuery(std::uint32_t& stamps, Vec2 center, float radius, std::span<Collider2D*> results,
                         std::uint32_t layerMask, bool includeTriggers)
    : _out(results), _mask(layerMask), _triggers(includeTriggers) {
    if (++stamps == 0) stamps = 1;
    _stamp = stamps;
    _circle.m_p = physics::ToB2(center);
    _circle.m_radius = radius;
}

bool CircleQuery::ReportFixture(b2Fixture* f) {
    if (!_triggers && f->IsSensor()) return true;
    // The shape first: most candidates of a crowd only come near, and are left without reaching into their
    // collider and entity.
    const b2Shape* shape = f->GetShape();
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (shape->GetType() == b2Shape::e_circle) {
        const auto& other = *static_cast<const b2CircleShape*>(shape);
        return CirclesOverlap(b2Mul(xf, other.m_p), other.m_radius) ? Add(physics::ColliderOf(f)) : true;
    }
    b2Transform identity;
    identity.SetIdentity();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        if (b2TestOverlap(&_circle, 0, shape, child, identity, xf)) return Add(physics::ColliderOf(f));
    }
    return true;
}

}  // namespace rs
