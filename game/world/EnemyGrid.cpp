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
        _cellStart.reserve(kCellsPerEnemy * room + kMinCells + 1);
    }
}

void EnemyGrid::Add(rs::Entity& enemy, rs::Vec2 position, rs::Vec2 centre, float radius) {
    // A place that is not a number overlaps nothing, as in the physics world.
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(radius)) {
        return;
    }
    _added.push_back({position, centre, radius, &enemy});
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
    float largest = 0;
    for (const Member& m : _added) {
        lo = {std::min(lo.x, m.centre.x), std::min(lo.y, m.centre.y)};
        hi = {std::max(hi.x, m.centre.x), std::max(hi.y, m.centre.y)};
        largest = std::max(largest, m.radius);
    }
    // A neighbour's centre lies within reach + its radius of the asker: one cell around the asker's own holds it.
    _cellSize = std::max(reach + largest, 1e-3f) * 1.001f;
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
            if (m.entity == self || !Overlaps(position, _reach, m)) continue;
            const float d = (m.position - position).SqrLength();
            if (!closest || d < best) {
                closest = m.entity;
                best = d;
            }
        }
    }
    return closest;
}

}  // namespace corvid
