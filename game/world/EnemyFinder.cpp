#include "game/world/EnemyFinder.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "game/shared/ObjectPooler.h"
#include "game/shared/PoolFreeSlots.h"

namespace {
using Copies = std::vector<rs::Ref<rs::Entity>>;

/// The pool's lists that may hold enemies, with their free sets, as the pool stood when they were gathered: the
/// pool never drops a tag, so they stay right until it registers a new one (or another pool takes its place).
struct EnemyLists {
    rs::ObjectId pool{};
    std::size_t tags = 0;
    std::vector<std::pair<const Copies*, const corvid::PoolFreeSlots*>> lists;
};

// Room for a crowded night's enemies in a search before the list of those in the box grows, and for the
// pool's tags.
constexpr std::size_t kExpectedEnemies = 1024;
constexpr std::size_t kExpectedTags = 256;

// Made with the program rather than on the first search, which may come in the middle of a night (the first
// thunder a summon calls down).
EnemyLists kept = [] {
    EnemyLists lists;
    lists.lists.reserve(kExpectedTags);
    return lists;
}();
std::vector<rs::Entity*> inBox = [] {
    std::vector<rs::Entity*> v;
    v.reserve(kExpectedEnemies);
    return v;
}();

const EnemyLists& ListsOf(const corvid::ObjectPooler& pool) {
    if (kept.pool == pool.id() && kept.tags == pool.pooledObjectsDictionary.size()) return kept;
    kept.pool = pool.id();
    kept.tags = pool.pooledObjectsDictionary.size();
    kept.lists.clear();
    for (const auto& [tag, copies] : pool.pooledObjectsDictionary) {
        // The copies of a tag are made from one template and keep its tag: a list whose first copy is no enemy
        // (drops, bullets, damage numbers: most of a long battle's copies) holds none. An empty list is kept
        // and looked at again when it has copies.
        const rs::Entity* first = copies.empty() ? nullptr : copies.front().get();
        if (first && !first->CompareTag("Enemy")) continue;
        if (const corvid::PoolFreeSlots* slots = pool.FreeSlots(tag)) kept.lists.emplace_back(&copies, slots);
    }
    return kept;
}
}  // namespace

rs::Entity* EnemyFinder::GetRandomEnemy(rs::Vec2 center, rs::Vec2 range) {
    const corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    if (!pool) return nullptr;
    inBox.clear();
    for (const auto& [copies, slots] : ListsOf(*pool).lists) {
        if (copies->empty()) continue;
        if (const rs::Entity* first = copies->front().get(); first && !first->CompareTag("Enemy")) continue;
        // Only the copies in use: the pool's free set follows every copy's activity.
        const std::size_t n = copies->size();
        for (std::size_t i = slots->NextInUseFrom(0); i != corvid::PoolFreeSlots::kNone && i < n;
             i = slots->NextInUseFrom(i + 1)) {
            rs::Entity* e = (*copies)[i].get();
            if (!e || !e->activeInHierarchy() || !e->CompareTag("Enemy")) continue;
            const rs::Vec3 p = e->transform().position();
            if (std::fabs(p.x - center.x) < range.x && std::fabs(p.y - center.y) < range.y) inBox.push_back(e);
        }
    }
    if (inBox.empty()) return nullptr;
    return inBox[static_cast<std::size_t>(rs::Random::Range(0, static_cast<int>(inBox.size())))];
}
