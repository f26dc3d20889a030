#pragma once
// The crowd as the enemies see each other at the start of a fixed step: the position of every enemy and the
// circle of its collider, filed in one flat grid of cells. A thousand neighbour look-ups in a row then read a few
// short runs of one array instead of walking the physics world, and the crowd's bodies are kept apart here too:
// enemies do not touch each other in the physics world, so two whose circles overlap are shoved apart from the grid.
//
// The neighbour answers are those of a circle overlap query around the asking enemy: a fellow (an enemy that
// counts for flocking) is a neighbour when its collider's circle overlaps the circle of `reach` around the asker's
// position, and the nearest neighbour is the one whose position is nearest the asker's (the first filed wins a
// tie). Allocates nothing once it has grown to the crowd.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace rs {
class Entity;
}

namespace corvid {

/// How hard two overlapping bodies of the crowd are shoved apart in one step.
struct ShoveRule {
    /// Share of an overlap (beyond `slop`) they already have that is undone in one step, 0-1; the rest waits
    /// for the next steps, as a contact's positional correction does. Whatever the share, a step never
    /// deepens an overlap.
    float share = 0.5f;
    /// Overlap left alone, world units (bodies at rest just touching do not jitter).
    float slop = 0.005f;
    /// Most a body is moved in one step, world units.
    float limit = 0.5f;
};

/// What the crowd's shoving needs to know of one enemy beside its circle.
struct CrowdBody {
    /// Counts as a flocking neighbour (every enemy filed is shoved).
    bool fellow = true;
    /// 1 / its body's mass; 0: it shoves but is never moved.
    float inverseMass = 1;
    /// How far its collider's centre moves in this step before any shove, world units: two bodies are shoved
    /// by how much they would overlap where the step takes them, so one moving into another is stopped at it.
    rs::Vec2 heading{};
    /// Names it in the shoves.
    std::uint32_t key = 0;
};

/// Where one filed enemy is to be moved by the shoves of its overlapping neighbours.
struct Shove {
    std::uint32_t key;  ///< as given to EnemyGrid::Add
    rs::Vec2 by;        ///< world units
};

class EnemyGrid {
public:
    /// Forgets every enemy and makes room for `count` (the crowd at its largest), so that adding them allocates
    /// nothing; the next Build files the ones added after this.
    void Clear(std::size_t count);
    /// Adds an enemy standing at `position` whose collider is the circle (`centre`, `radius`), world units.
    void Add(rs::Entity& enemy, rs::Vec2 position, rs::Vec2 centre, float radius, const CrowdBody& body = {});
    /// Files the added enemies for look-ups around a circle of `reach` world units.
    void Build(float reach);

    /// The nearest fellow other than `self` whose collider overlaps the circle of the built reach around
    /// `position`, or nullptr.
    rs::Entity* Closest(rs::Vec2 position, const rs::Entity* self) const;
    /// Pushes apart every two filed circles that would overlap where their headings take them, the way a contact
    /// does: each pair is kept from overlapping more than it does now, and a share of what it has now (beyond
    /// the slop) is undone, split between the two by their masses (the lighter moves more) along the line
    /// between the centres; the shoves a body gets add up and are cut to the limit. Pairs are met
    /// in the grid's fixed order, so the same crowd gets the same shoves. Writes only the bodies that move into
    /// `shoves` (cleared first).
    void Separate(const ShoveRule& rule, std::vector<Shove>& shoves);
    /// Enemies filed.
    std::size_t size() const { return _members.size(); }

private:
    struct Member {
        rs::Vec2 position;
        rs::Vec2 centre;
        float radius;
        rs::Entity* entity;
        CrowdBody body;
        std::uint32_t order;  ///< place in the order of adding
    };
    /// Whether a collider circle overlaps the look-up's circle, by the physics world's own rule for two circles
    /// (a touch counts, within its tolerance).
    static bool Overlaps(rs::Vec2 at, float reach, const Member& m);
    /// Adds the shoves of one pair to _push.
    void ShovePair(const ShoveRule& rule, const Member& a, const Member& b);
    int CellX(float x) const;
    int CellY(float y) const;

    std::vector<Member> _added;
    std::vector<Member> _members;           ///< sorted by cell, row by row
    std::vector<std::uint32_t> _cellStart;  ///< cell count + 1 offsets into _members
    std::vector<std::uint32_t> _cellOf;     ///< per added enemy, its cell
    std::vector<rs::Vec2> _push;            ///< per added enemy, its shove so far
    float _reach = 0;
    float _cellSize = 1;
    rs::Vec2 _origin{};
    int _columns = 0, _rows = 0;
};

}  // namespace corvid
