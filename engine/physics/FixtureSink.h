#pragma once
// Physics internals: makes the fixtures of one collider on one body from the shapes the collider describes.
// Points arrive in the collider entity's space and are placed in the body's; concave paths are cut into
// triangles. The scratch buffers are the world's, reused from one collider to the next.
#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PolygonDecomposer.h"
#include "engine/physics/ShapeSink.h"

namespace rs {

class Collider2D;

class FixtureSink final : public ShapeSink {
public:
    /// Each fixture made adds one to `fixtureCount`; `mapped`, `triangles` and `scratch` are working space.
    FixtureSink(Collider2D& c, b2Body& body, std::int32_t& fixtureCount, std::vector<Vec2>& mapped,
                std::vector<PolygonDecomposer::Triangle>& triangles, std::vector<int>& scratch);

    void Circle(Vec2 center, float radius) override;
    void Polygon(std::span<const Vec2> points) override;
    void Edge(Vec2 a, Vec2 b) override;

private:
    b2Vec2 ToBody(Vec2 local) const;
    void AddConvex(std::span<const Vec2> points);
    void Add(const b2Shape& shape);

    Collider2D& _c;
    b2Body& _body;
    std::int32_t& _fixtureCount;
    std::vector<Vec2>& _mapped;
    std::vector<PolygonDecomposer::Triangle>& _triangles;
    std::vector<int>& _scratch;
    b2FixtureDef _def;
    float _radiusScale = 1;
};

}  // namespace rs
