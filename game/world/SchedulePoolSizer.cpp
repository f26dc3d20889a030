/*
 * Turns a horde schedule into copy counts per pool tag and into overall horde limits, then applies
 * both to the pool. Needs looks up each session's enemy template and follows its death events to
 * the tags they spawn, using MostSpawned to bound the deaths. Limits goes over the same sessions
 * for the total alive and the peak arrival rate. Sessions whose tag the pool lacks count for
 * nothing in either.
 */
#include "game/world/SchedulePoolSizer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/Entity.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/SpawnFromObjectPool.h"
#include "game/world/SpawnSession.h"

namespace corvid {
namespace {
// Merges a need into the list, one entry per tag: with `most` the larger count stays, otherwise
// the counts add up. The linear search keeps the tags in first-met order.
void Add(std::vector<SchedulePoolSizer::Need>& needs, const std::string& tag, int copies, bool most) {
    auto it = std::find_if(needs.begin(), needs.end(), [&](const SchedulePoolSizer::Need& n) { return n.tag == tag; });
    if (it == needs.end()) {
        needs.push_back({tag, copies});
    } else {
        it->copies = most ? std::max(it->copies, copies) : it->copies + copies;
    }
}
}  // namespace

int SchedulePoolSizer::MostSpawned(const SpawnSession& session) {
    if (session.numPerSpawn <= 0 || session.duration <= 0) return 0;
    // A cooldown of (nearly) nothing spawns a batch every frame: at most one a frame of 60 a second.
    const float cooldown = std::max(session.spawnCooldown, 1.0f / 60.0f);
    // A duration of 60 s with a cooldown of 2 s gives 30 + 1 = 31 batches, so 5 per batch makes
    // 155 enemies. The product is capped as a double before the cast, which keeps it within int.
    const double batches = std::ceil(static_cast<double>(session.duration) / cooldown) + 1;
    return static_cast<int>(std::min(batches * session.numPerSpawn, 1e6));
}

std::vector<SchedulePoolSizer::Need> SchedulePoolSizer::Needs(const ObjectPooler& pool,
                                                              const std::vector<SpawnSession>& sessions) {
    // Enemies of one tag share a cap, so `alive` takes the largest session, while what deaths
    // leave behind can pile up, so `deaths` sums over sessions.
    std::vector<Need> alive, deaths;
    std::vector<Health*> healths;
    for (const SpawnSession& session : sessions) {
        auto item = pool.itemDictionary.find(session.objectPoolTag);
        if (item == pool.itemDictionary.end()) continue;  // the horde spawner reports it
        // All sessions of a tag share its count of active enemies; a batch can start just under the maximum.
        Add(alive, session.objectPoolTag, std::max(0, session.maximum + session.numPerSpawn - 1), true);
        rs::Entity* enemy = item->second.objectToPool.get();
        if (!enemy) continue;
        const int dying = MostSpawned(session);
        healths.clear();
        enemy->GetComponentsInChildren<Health>(healths, true);
        for (const Health* health : healths) {
            // Only death calls with a string argument and a SpawnFromObjectPool target count; the
            // string is the tag spawned. Two such calls for one tag count twice, as each takes a
            // copy.
            for (const rs::PersistentCall& call : health->onDeath.persistentCalls()) {
                const auto* tag = std::get_if<std::string>(&call.arg);
                if (tag && dynamic_cast<SpawnFromObjectPool*>(call.target.get())) Add(deaths, *tag, dying, false);
            }
        }
    }
    // A tag may be both an enemy and something spawned on death; it then gets the larger of the
    // two needs, not their sum.
    for (const Need& n : deaths) Add(alive, n.tag, n.copies, true);
    return alive;
}

HordeLimits SchedulePoolSizer::Limits(const ObjectPooler& pool, const std::vector<SpawnSession>& sessions) {
    HordeLimits limits;
    std::vector<Need> alive;
    for (const SpawnSession& session : sessions) {
        if (!pool.itemDictionary.contains(session.objectPoolTag)) continue;
        Add(alive, session.objectPoolTag, std::max(0, session.maximum + session.numPerSpawn - 1), true);
    }
    // Different tags have separate caps, so their needs add up.
    for (const Need& n : alive) limits.alive += n.copies;
    // The busiest moment begins when some session starts: add every session running then.
    for (const SpawnSession& first : sessions) {
        float perSecond = 0;
        for (const SpawnSession& s : sessions) {
            // The window excludes its end: a session from 0 lasting 30 s no longer counts for one
            // starting at 30.
            const bool running = s.startTime <= first.startTime && first.startTime < s.startTime + s.duration;
            if (!running || s.numPerSpawn <= 0 || !pool.itemDictionary.contains(s.objectPoolTag)) continue;
            // Five enemies every 2 s add 2.5 a second; the floor on the cooldown avoids dividing
            // by zero.
            perSecond += static_cast<float>(s.numPerSpawn) / std::max(s.spawnCooldown, 1.0f / 60.0f);
        }
        limits.arrivalsPerSecond = std::max(limits.arrivalsPerSecond, perSecond);
    }
    return limits;
}

int SchedulePoolSizer::Apply(ObjectPooler& pool, const std::vector<SpawnSession>& sessions) {
    int made = 0;
    // Needs returns a list of its own, so growing the pools here does not disturb the loop.
    for (const Need& need : Needs(pool, sessions)) made += pool.Reserve(need.tag, need.copies);
    return made + pool.SetHordeLimits(Limits(pool, sessions));
}

}  // namespace corvid
