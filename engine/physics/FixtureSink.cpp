/*
 * Turns the shapes one collider describes into Box2D fixtures on one body. The constructor fills a
 * single fixture definition from the collider; Circle, Polygon and Edge map their points into the
 * body's space, build a Box2D shape and end in Add, which reuses that definition. Polygons get
 * there through AddConvex, whole or cut into triangles. Edges and convex pieces too small for
 * Box2D are dropped on the way.
 */
#include "engine/physics/FixtureSink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"

namespace rs {

using physics::FromB2;
using physics::ToB2;

FixtureSink::FixtureSink(Collider2D& c, b2Body& body, std::int32_t& fixtureCount, std::vector<Vec2>& mapped,
                         std::vector<PolygonDecomposer::Triangle>& triangles, std::vector<int>& scratch)
    : _c(c), _body(body), _fixtureCount(fixtureCount), _mapped(mapped), _triangles(triangles), _scratch(scratch) {
    const Vec3 s = c.transform().lossyScale();
    // A circle cannot become an ellipse, so the larger axis wins whatever its sign: a scale of (2,
    // -3) gives 3.
    _radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    _def.density = c.density;
    _def.friction = c.friction;
    _def.restitution = c.bounciness;
    _def.isSensor = c.isTrigger;
    _def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    // The group index carries the layer; the world installs its own contact filter, so Box2D's
    // usual meaning of groups does not apply.
    _def.filter.groupIndex = static_cast<int16>(physics::LayerOf(c));
}

void FixtureSink::Circle(Vec2 center, float radius) {
    b2CircleShape shape;
    shape.m_p = ToBody(center);
    shape.m_radius = std::max(radius * _radiusScale, b2_linearSlop);
    Add(shape);
}

void FixtureSink::Polygon(std::span<const Vec2> points) {
    if (points.size() < 3) return;
    _mapped.clear();
    for (Vec2 p : points) _mapped.push_back(FromB2(ToBody(p)));
    if (_mapped.size() <= b2_maxPolygonVertices && PolygonDecomposer::IsConvex(_mapped)) {
        AddConvex(_mapped);
        return;
    }
    _triangles.clear();
    if (!PolygonDecomposer::Triangulate(_mapped, _triangles, _scratch)) {
        Log::Warning("A polygon path of the collider on \"" + _c.entity().Path() +
                     "\" crosses itself or is degenerate; only part of it collides.");
    }
    for (const auto& t : _triangles) AddConvex(t);
}

void FixtureSink::Edge(Vec2 a, Vec2 b) {
    const b2Vec2 pa = ToBody(a), pb = ToBody(b);
    if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
    b2EdgeShape shape;
    shape.SetTwoSided(pa, pb);
    Add(shape);
}

b2Vec2 FixtureSink::ToBody(Vec2 local) const {
    const Vec3 world = _c.transform().TransformPoint(Vec3(local + _c.offset));
    return b2MulT(_body.GetTransform(), b2Vec2(world.x, world.y));
}

void FixtureSink::AddConvex(std::span<const Vec2> points) {
    // Box2D rejects pieces thinner than its tolerance; such slivers add nothing to the shape.
    const float area2 = std::fabs(PolygonDecomposer::SignedArea2(points));
    float longest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        longest = std::max(longest, Vec2::Distance(points[i], points[(i + 1) % points.size()]));
    }
    // Twice the area over the longest side is a triangle's height: 2 long and 0.008 high gives
    // 0.016 / 2 = 0.008, under two slops of 0.005, so it is dropped. The first test keeps
    // coincident points from dividing by zero.
    if (longest <= 0 || area2 / longest < 2 * b2_linearSlop) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < points.size(); ++i) v[i] = ToB2(points[i]);
    b2PolygonShape shape;
    shape.Set(v, static_cast<int32>(points.size()));
    Add(shape);
}

void FixtureSink::Add(const b2Shape& shape) {
    // CreateFixture clones the shape, so the caller's may live on its stack.
    _def.shape = &shape;
    _body.CreateFixture(&_def);
    ++_fixtureCount;
}

}  // namespace rs
