#pragma once
// Physics internals: the crowd index. Every shape of the world on the asked layers in a grid of cells hashed
// into buckets, made again on the first unordered look-up after anything moved or changed, so that a thousand
// look-ups in a row (each enemy of a crowd looking for its neighbours) read compact entries instead of walking
// Box2D's tree. Allocates nothing once it has grown to the crowd.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace rs {

class CircleQuery;

class CrowdIndex {
public:
    /// Whether the index holds the world as it was at `shapeChanges` (the world's count of what moved or
    /// changed) with every layer of `layerMask`.
    bool IsCurrent(std::uint64_t shapeChanges, std::uint32_t layerMask) const {
        return _indexedAt == shapeChanges && (_indexedLayers & layerMask) == layerMask;
    }
    /// Indexes the shapes of the enabled bodies on the layers of `layerMask` (the fixtures' layers must be up
    /// to date).
    void Build(b2World& world, std::uint32_t layerMask, std::uint64_t shapeChanges);
    /// Feeds the look-up every indexed shape that overlaps its circle. False when the tree should answer
    /// instead: a circle too wide for the grid (or not a number), or results that filled up, since which
    /// colliders they hold then depends on the order of the search.
    bool Find(CircleQuery& q, Vec2 center, float radius) const;

private:
    struct Entry {
        b2AABB box;     ///< the shape's box, widened by kMargin
        b2Vec2 centre;  ///< circles: the world centre, as the overlap test places it
        float radius;   ///< circles: the radius; -1 for other shapes
        bool sensor;
        int32 child;
        b2Fixture* fixture;
    };
    static constexpr float kCellSize = 1.0f;
    /// Shapes are filed under the cell of their box's centre; bigger ones than this half size (walls) are
    /// tested by every look-up.
    static constexpr float kMaxHalfSize = 1.0f;
    static constexpr float kMargin = 0.01f;  ///< more than the overlap test's tolerance

    static std::int32_t Cell(float v);
    std::uint32_t Bucket(std::int32_t x, std::int32_t y) const {
        return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) & _bucketMask;
    }

    std::uint64_t _indexedAt = 0;
    /// The layers whose shapes the index holds: those of the look-up that made it. A look-up within them
    /// reuses it; one that needs other layers makes it again with its own.
    std::uint32_t _indexedLayers = 0;
    float _largestHalfSize = 0;  ///< of the shapes filed under cells: how far a look-up searches around itself
    std::vector<Entry> _entries;
    std::vector<std::uint32_t> _largeEntries;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _placements;  ///< (bucket, entry)
    std::vector<std::pair<std::int32_t, std::int32_t>> _cells;         ///< the cell of each placement
    std::uint32_t _bucketMask = 0;            ///< bucket count - 1: a power of two, about twice the shapes filed
    std::vector<std::uint32_t> _bucketStart;  ///< bucket count + 1 offsets into _bucketItems
    std::vector<std::uint32_t> _bucketFill;
    std::vector<std::uint32_t> _bucketItems;
};

}  // namespace rs
