#include "game/world/EnemyFinder.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "game/shared/ObjectPooler.h"

rs::Entity* EnemyFinder::GetRandomEnemy(rs::Vec2 center, rs::Vec2 range) {
    const corvid::ObjectPooler* pool = corvid::ObjectPooler::SharedInstance;
    if (!pool) return nullptr;
    // One pass, keeping each qualifying enemy with probability 1/k (k: qualifying ones seen so far): the same
    // uniform choice among the qualifying enemies as drawing and discarding candidates, without a list.
    rs::Entity* chosen = nullptr;
    int seen = 0;
    for (const auto& [tag, copies] : pool->pooledObjectsDictionary) {
        // The copies of a tag are made from one template and keep its tag: a list whose first copy is no enemy
        // (drops, bullets, damage numbers: most of a long battle's copies) holds none.
        const rs::Entity* first = copies.empty() ? nullptr : copies.front().get();
        if (first && !first->CompareTag("Enemy")) continue;
        for (const rs::Ref<rs::Entity>& ref : copies) {
            rs::Entity* e = ref.get();
            if (!e || !e->activeInHierarchy() || !e->CompareTag("Enemy")) continue;
            const rs::Vec3 p = e->transform().position();
            if (!(std::fabs(p.x - center.x) < range.x && std::fabs(p.y - center.y) < range.y)) continue;
            ++seen;
            if (rs::Random::Range(0, seen) == 0) chosen = e;
        }
    }
    return chosen;
}
