#pragma once
// The crowd as the enemies see each other at the start of a fixed step: the position of every enemy that counts
// as a fellow (tagged exactly "Enemy", its collider in the world) and the circle of its collider, filed in one
// flat grid of cells. A thousand neighbour look-ups in a row then read a few short runs of one array instead of
// walking the physics world.
//
// The answers are those of a circle overlap query around the asking enemy: a fellow is a neighbour when its
// collider's circle overlaps the circle of `reach` around the asker's position, and the nearest neighbour is the
// one whose position is nearest the asker's (the first filed wins a tie). Allocates nothing once it has grown to
// the crowd.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rs {
class Entity;
}

namespace corvid {

class EnemyGrid {
public:
    /// Forgets every enemy and makes room for `count` (the crowd at its largest), so that adding them allocates
    /// nothing; the next Build files the ones added after this.
    void Clear(std::size_t count);
    /// Adds an enemy standing at `position` whose collider is the circle (`centre`, `radius`), world units.
    void Add(rs::Entity& enemy, rs::Vec2 position, rs::Vec2 centre, float radius);
    /// Files the added enemies for look-ups around a circle of `reach` world units.
    void Build(float reach);

    /// The nearest enemy other than `self` whose collider overlaps the circle of the built reach around
    /// `position`, or nullptr.
    rs::Entity* Closest(rs::Vec2 position, const rs::Entity* self) const;
    /// Enemies filed.
    std::size_t size() const { return _members.size(); }

private:
    struct Member {
        rs::Vec2 position;
        rs::Vec2 centre;
        float radius;
        rs::Entity* entity;
    };
    /// Whether a collider circle overlaps the look-up's circle, by the physics world's own rule for two circles
    /// (a touch counts, within its tolerance).
    static bool Overlaps(rs::Vec2 at, float reach, const Member& m);
    int CellX(float x) const;
    int CellY(float y) const;

    std::vector<Member> _added;
    std::vector<Member> _members;           ///< sorted by cell, row by row
    std::vector<std::uint32_t> _cellStart;  ///< cell count + 1 offsets into _members
    std::vector<std::uint32_t> _cellOf;     ///< per added enemy, its cell
    float _reach = 0;
    float _cellSize = 1;
    rs::Vec2 _origin{};
    int _columns = 0, _rows = 0;
};

}  // namespace corvid
