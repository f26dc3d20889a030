/*
 * Answers circle look-ups from a hashed grid over the shapes of chosen layers, instead of walking
 * Box2D's tree. Build takes a snapshot of the enabled bodies: each shape child becomes an entry,
 * filed under the one cell that holds the middle of its box, or in a separate list when it is
 * large. Find visits the cells the circle can reach, then the large entries, and passes
 * overlapping colliders to the CircleQuery. Entries point to fixtures, so an index must not be
 * searched once one of its fixtures is destroyed.
 */
#include "engine/physics/CrowdIndex.h"

#include <cmath>

#include "engine/physics/Box2DGlue.h"
#include "engine/physics/CircleQuery.h"

namespace rs {

std::int32_t CrowdIndex::Cell(float v) {
    if (!(v >= -1e6f)) v = -1e6f;  // also a position that is not a number
    if (v > 1e6f) v = 1e6f;
    // Floor rather than a plain cast, which would take -0.5 to 0 and merge the cells on both sides
    // of zero.
    return static_cast<std::int32_t>(std::floor(v / kCellSize));
}

void CrowdIndex::Build(b2World& world, std::uint32_t layerMask, std::uint64_t shapeChanges) {
    _entries.clear();
    _largeEntries.clear();
    _placements.clear();
    _cells.clear();
    _largestHalfSize = 0;
    const b2Vec2 margin(kMargin, kMargin);
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Shapes on other layers stay out: a long battle leaves thousands of drops that no crowd look-up
            // wants.
            if (((layerMask >> physics::LayerOf(*f)) & 1u) == 0) continue;
            const b2Shape* shape = f->GetShape();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                Entry e{};
                e.fixture = f;
                e.child = child;
                // -1 marks a shape that is not a circle; Find tests those through the fixture.
                e.radius = -1;
                e.sensor = f->IsSensor();
                if (shape->GetType() == b2Shape::e_circle) {
                    const auto& c = *static_cast<const b2CircleShape*>(shape);
                    e.centre = b2Mul(xf, c.m_p);
                    e.radius = c.m_radius;
                    e.box.lowerBound = e.centre - b2Vec2(c.m_radius, c.m_radius);
                    e.box.upperBound = e.centre + b2Vec2(c.m_radius, c.m_radius);
                } else {
                    shape->ComputeAABB(&e.box, xf, child);
                }
                e.box.lowerBound -= margin;
                e.box.upperBound += margin;
                const auto index = static_cast<std::uint32_t>(_entries.size());
                _entries.push_back(e);
                const b2Vec2 half = 0.5f * (e.box.upperBound - e.box.lowerBound);
                const float halfSize = b2Max(half.x, half.y);
                // Large shapes stay out of _largestHalfSize, which widens each look-up: one long
                // wall in the grid would make them all visit more cells. The negated test also
                // sends a size that is not a number this way.
                if (!(halfSize <= kMaxHalfSize)) {
                    _largeEntries.push_back(index);
                    continue;
                }
                _largestHalfSize = b2Max(_largestHalfSize, halfSize);
                const b2Vec2 mid = e.box.GetCenter();
                _placements.emplace_back(0, index);
                _cells.emplace_back(Cell(mid.x), Cell(mid.y));
            }
        }
    }
    // A power of two, so that a mask can pick the bucket, and at least twice the placements: 100
    // of them take it from 64 through 128 to 256.
    std::uint32_t buckets = 64;
    while (buckets < 2 * _placements.size()) buckets *= 2;
    _bucketMask = buckets - 1;
    for (std::size_t i = 0; i < _placements.size(); ++i) {
        _placements[i].first = Bucket(_cells[i].first, _cells[i].second);
    }
    // A counting sort into one flat array. Counts are stored one place up, so the running sum
    // turns counts of 2, 0 and 3 into starts 0, 2, 2 and 5, and bucket b spans _bucketStart[b] up
    // to _bucketStart[b + 1]. _bucketFill is a copy that advances as items go in, which leaves the
    // starts intact.
    _bucketStart.assign(buckets + 1, 0);
    for (const auto& [bucket, index] : _placements) ++_bucketStart[bucket + 1];
    for (std::uint32_t i = 0; i < buckets; ++i) _bucketStart[i + 1] += _bucketStart[i];
    _bucketFill.assign(_bucketStart.begin(), _bucketStart.end() - 1);
    _bucketItems.resize(_placements.size());
    for (const auto& [bucket, index] : _placements) _bucketItems[_bucketFill[bucket]++] = index;
    _indexedAt = shapeChanges;
    _indexedLayers = layerMask;
}

bool CrowdIndex::Find(CircleQuery& q, Vec2 center, float radius) const {
    b2AABB box;
    box.lowerBound = physics::ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = physics::ToB2(center) + b2Vec2(radius, radius);
    auto visit = [&](std::uint32_t index) {
        const Entry& e = _entries[index];
        if (!b2TestOverlap(e.box, box) || (e.sensor && !q.includesTriggers())) return true;
        bool overlaps;
        if (e.radius >= 0) {
            // Uses the centre and radius kept by Build, so a circle that misses costs no visit to
            // its fixture or body.
            overlaps = q.CirclesOverlap(e.centre, e.radius);
        } else {
            b2Transform identity;
            identity.SetIdentity();
            const b2Fixture& f = *e.fixture;
            overlaps = b2TestOverlap(&q.circle(), 0, f.GetShape(), e.child, identity, f.GetBody()->GetTransform());
        }
        return !overlaps || q.Add(physics::ColliderOf(e.fixture));
    };
    // An entry sits only in the cell of its middle, so the search box grows by the largest half
    // size: a shape of half size 2 whose middle lies 1.5 outside the box still reaches into it.
    const float reach = _largestHalfSize;
    const std::int32_t x0 = Cell(box.lowerBound.x - reach), x1 = Cell(box.upperBound.x + reach);
    const std::int32_t y0 = Cell(box.lowerBound.y - reach), y1 = Cell(box.upperBound.y + reach);
    // A wide circle (or one that is not a number) is better served by the tree.
    constexpr std::int64_t kMaxCells = 256;
    const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(radius);
    if (!finite || static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) return false;
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t b = Bucket(x, y);
            // Different cells can share a bucket, so an entry may turn up for a cell it is not in,
            // or more than once. The overlap test drops the far ones, and the stamp checked in
            // q.Add keeps a collider from being recorded twice.
            for (std::uint32_t i = _bucketStart[b]; i < _bucketStart[b + 1]; ++i) {
                if (!visit(_bucketItems[i])) return false;
            }
        }
    }
    for (std::uint32_t index : _largeEntries) {
        if (!visit(index)) return false;
    }
    return true;
}

}  // namespace rs
