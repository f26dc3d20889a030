#include "game/world/EnemyGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace corvid {
namespace {
/// The physics world's tolerance for two shapes to count as touching.
constexpr float kTouchTolerance = 10.0f * FLT_EPSILON;
/// Cells at most per enemy filed (a crowd spread thin gets bigger cells, not more of them).
constexpr std::size_t kCellsPerEnemy = 4;
constexpr std::size_t kMinCells = 64;
/// Enemies filed before the grid first grows.
constexpr std::size_t kMinRoom = 256;
/// Longest heading the shoving looks ahead, world units (a charge is a quarter of it a step): a body thrown
/// faster is shoved from where this much of its step takes it, and the cells stay small for the rest.
constexpr float kLongestHeading = 0.5f;
}  // namespace

void EnemyGrid::Clear(std::size_t count) {
    _added.clear();
    if (_added.capacity() < count) {
        // The crowd grows by one whenever a pooled enemy first joins: room is made for twice as many, so that
        // a battle's growing crowd makes room a few times rather than once per new enemy.
        const std::size_t room = std::max({count, 2 * _added.capacity(), kMinRoom});
        _added.reserve(room);
        _members.reserve(room);
        _cellOf.reserve(room);
        _push.reserve(room);
        _cellStart.reserve(kCellsPerEnemy * room + kMinCells + 1);
    }
}

void EnemyGrid::Add(rs::Entity& enemy, rs::Vec2 position, rs::Vec2 centre, float radius, const CrowdBody& body) {
    // A place that is not a number overlaps nothing, as in the physics world.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(radius)) {
        return;
    }
    const auto order = static_cast<std::uint32_t>(_added.size());
    _added.push_back({position, centre, radius, &enemy, body, order});
    CrowdBody& kept = _added.back().body;
    if (!std::isfinite(kept.inverseMass) || kept.inverseMass < 0) kept.inverseMass = 0;
    if (!std::isfinite(kept.heading.x) || !std::isfinite(kept.heading.y)) kept.heading = {};
    if (const float length = kept.heading.Length(); length > kLongestHeading) {
        kept.heading = kept.heading * (kLongestHeading / length);
    }
}

int EnemyGrid::CellX(float x) const {
    const float c = std::floor((x - _origin.x) / _cellSize);
    return static_cast<int>(std::clamp(c, -2.0f, static_cast<float>(_columns + 1)));
}

int EnemyGrid::CellY(float y) const {
    const float c = std::floor((y - _origin.y) / _cellSize);
    return static_cast<int>(std::clamp(c, -2.0f, static_cast<float>(_rows + 1)));
}

void EnemyGrid::Build(float reach) {
    _reach = reach;
    _members.clear();
    _cellOf.clear();
    if (_added.empty()) {
        _columns = _rows = 0;
        _cellStart.assign(1, 0);
        return;
    }
    rs::Vec2 lo = _added.front().centre, hi = lo;
    float largest = 0, heading = 0;
    for (const Member& m : _added) {
        lo = {std::min(lo.x, m.centre.x), std::min(lo.y, m.centre.y)};
        hi = {std::max(hi.x, m.centre.x), std::max(hi.y, m.centre.y)};
        largest = std::max(largest, m.radius);
        heading = std::max(heading, m.body.heading.Length());
    }
    // A neighbour's centre lies within reach + its radius of the asker, and two bodies that overlap where their
    // headings take them start within twice the largest radius and heading: one cell around the asker's own
    // holds either.
    _cellSize = std::max({reach + largest, 2 * (largest + heading), 1e-3f}) * 1.001f;
    const std::size_t cap = std::max(kMinCells, kCellsPerEnemy * _added.size());
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    while ((std::floor(width / _cellSize) + 1) * (std::floor(height / _cellSize) + 1) > static_cast<float>(cap)) {
        _cellSize *= 1.5f;
    }
    _origin = lo;
    _columns = static_cast<int>(std::floor(width / _cellSize)) + 1;
    _rows = static_cast<int>(std::floor(height / _cellSize)) + 1;

    const std::size_t cells = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    _cellStart.assign(cells + 1, 0);
    for (const Member& m : _added) {
        const int x = std::min(CellX(m.centre.x), _columns - 1), y = std::min(CellY(m.centre.y), _rows - 1);
        const auto cell = static_cast<std::uint32_t>(y * _columns + x);
        _cellOf.push_back(cell);
        ++_cellStart[cell + 1];
    }
    for (std::size_t i = 0; i < cells; ++i) _cellStart[i + 1] += _cellStart[i];
    _members.resize(_added.size());
    // Each cell keeps the order of adding; _cellStart is used as the fill cursor and then moved back.
    for (std::size_t i = 0; i < _added.size(); ++i) _members[_cellStart[_cellOf[i]]++] = _added[i];
    for (std::size_t i = cells; i > 0; --i) _cellStart[i] = _cellStart[i - 1];
    _cellStart[0] = 0;
}

bool EnemyGrid::Overlaps(rs::Vec2 at, float reach, const Member& m) {
    // Most of the nine cells' members are well beyond touching: they are turned away on the squared distance,
    // with room to spare for rounding, so only the near ones pay for the square root of the exact rule below.
    const float beyond = (reach + m.radius) * 1.0001f + 1e-4f;
    if (beyond > 0 && (at - m.centre).SqrLength() > beyond * beyond) return false;
    float distance = rs::Vec2::Distance(at, m.centre);
    distance = distance < FLT_EPSILON ? 0.0f : std::max(0.0f, distance - reach - m.radius);
    return distance < kTouchTolerance;
}

rs::Entity* EnemyGrid::Closest(rs::Vec2 position, const rs::Entity* self) const {
    if (_members.empty() || !std::isfinite(position.x) || !std::isfinite(position.y)) return nullptr;
    const int cx = CellX(position.x), cy = CellY(position.y);
    const int x0 = std::max(cx - 1, 0), x1 = std::min(cx + 1, _columns - 1);
    if (x0 > x1) return nullptr;
    rs::Entity* closest = nullptr;
    float best = 0;
    for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, _rows - 1); ++y) {
        // The cells x0..x1 of a row are one run of the array.
        const std::uint32_t begin = _cellStart[static_cast<std::size_t>(y * _columns + x0)];
        const std::uint32_t end = _cellStart[static_cast<std::size_t>(y * _columns + x1 + 1)];
        for (std::uint32_t i = begin; i < end; ++i) {
            const Member& m = _members[i];
            if (!m.body.fellow || m.entity == self || !Overlaps(position, _reach, m)) continue;
            const float d = (m.position - position).SqrLength();
            if (!closest || d < best) {
                closest = m.entity;
                best = d;
            }
        }
    }
    return closest;
}

void EnemyGrid::ShovePair(const ShoveRule& rule, const Member& a, const Member& b) {
    const rs::Vec2 d = (b.centre + b.body.heading) - (a.centre + a.body.heading);
    const float reach = a.radius + b.radius;
    const float d2 = d.SqrLength();
    if (d2 >= reach * reach) return;
    const float weight = a.body.inverseMass + b.body.inverseMass;
    if (weight <= 0) return;
    const float distance = std::sqrt(d2);
    // As a contact does: the step may not deepen their overlap at all, and of the overlap they already have a
    // share is undone.
    const float now = reach - rs::Vec2::Distance(a.centre, b.centre);
    const float kept = rule.slop + (1 - rule.share) * std::max(now - rule.slop, 0.0f);
    const float overlap = reach - distance;
    if (overlap <= kept) return;
    rs::Vec2 n;
    if (distance > kTouchTolerance) {
        n = d * (1.0f / distance);
    } else {
        // Two bodies on one spot: each pair leaves along its own direction, so a pile opens out in every
        // direction instead of along one line.
        const double turn = (a.order + 1) * 0.6180339887498949 + (b.order + 1) * 0.7548776662466927;
        const auto angle = static_cast<float>((turn - std::floor(turn)) * 6.283185307179586);
        n = {std::cos(angle), std::sin(angle)};
    }
    const float amount = (overlap - kept) / weight;
    _push[a.order] -= n * (amount * a.body.inverseMass);
    _push[b.order] += n * (amount * b.body.inverseMass);
}

void EnemyGrid::Separate(const ShoveRule& rule, std::vector<Shove>& shoves) {
    shoves.clear();
    _push.assign(_added.size(), rs::Vec2{});
    if (_members.empty()) return;
    for (int y = 0; y < _rows; ++y) {
        for (int x = 0; x < _columns; ++x) {
            const auto cell = static_cast<std::size_t>(y * _columns + x);
            const std::uint32_t begin = _cellStart[cell], end = _cellStart[cell + 1];
            for (std::uint32_t i = begin; i < end; ++i) {
                const Member& a = _members[i];
                for (std::uint32_t j = i + 1; j < end; ++j) ShovePair(rule, a, _members[j]);
                // Each pair of neighbouring cells once: the one to the right and the three of the next row.
                if (x + 1 < _columns) {
                    for (std::uint32_t j = _cellStart[cell + 1]; j < _cellStart[cell + 2]; ++j) {
                        ShovePair(rule, a, _members[j]);
                    }
                }
                if (y + 1 < _rows) {
                    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, _columns - 1);
                    const std::uint32_t from = _cellStart[static_cast<std::size_t>((y + 1) * _columns + x0)];
                    const std::uint32_t to = _cellStart[static_cast<std::size_t>((y + 1) * _columns + x1 + 1)];
                    for (std::uint32_t j = from; j < to; ++j) ShovePair(rule, a, _members[j]);
                }
            }
        }
    }
    for (const Member& m : _added) {
        rs::Vec2 by = _push[m.order];
        const float length = by.Length();
        if (length <= 0) continue;
        if (length > rule.limit) by = by * (rule.limit / length);
        shoves.push_back({m.body.key, by});
    }
}

}  // namespace corvid
